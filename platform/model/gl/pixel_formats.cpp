// Pixel formats of window device contexts: ChoosePixelFormat, SetPixelFormat, GetPixelFormat,
// DescribePixelFormat, and SwapBuffers. The driver lists the formats; the model chooses.
#include "pixel_format_choice.h"
#include "swap_control.h"
#include "platform/driver/gl_driver.h"
#include "platform/model/windows/windows.h"

#include <cstdio>
#include <vector>

namespace platform::model {
namespace {

// What a descriptor asks for, as the driver may journal it: its flags.
struct DescriptorDetail {
    // Stays empty for a null descriptor. The longest text, "flags=0x" with eight hex digits and
    // the terminator, takes 17 of the 24 bytes.
    char text[24] = "";
    explicit DescriptorDetail(const PIXELFORMATDESCRIPTOR* descriptor)
    {
        if (descriptor)
            std::snprintf(text, sizeof text, "flags=0x%04X", static_cast<unsigned>(descriptor->dwFlags));
    }
};

Window* windowOf(HDC dc)
{
    return findWindow(windowOfDC(dc));
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    // The temporary lives until the whole condition has been evaluated, so its text is valid
    // during the call but not after it.
    if (refused(StandIn::ChoosePixelFormat, DescriptorDetail(descriptor).text))
        return 0;
    const HWND window = windowOfDC(dc);
    if (!window || !descriptor)
        return 0;
    return platform::nearestFormat(platform::glDriver().pixelFormats(), *descriptor);
}

// The descriptor only supplies the detail for refused(); the format number alone decides what is
// set.
BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (refused(StandIn::SetPixelFormat, DescriptorDetail(descriptor).text))
        return FALSE;
    Window* window = windowOf(dc);
    platform::GlDriver& driver = platform::glDriver();
    const int count = static_cast<int>(driver.pixelFormats().size());
    // A window's pixel format is set once, for its whole life.
    if (!window || window->pixelFormat || format < 1 || format > count)
        return FALSE;
    // The driver goes first: if it refuses, the model records nothing and the window can still be
    // given a format later.
    if (!driver.setPixelFormat(window->state.handle, format))
        return FALSE;
    // A nonzero number here is also what lets drawableOf accept the window for GL contexts.
    window->pixelFormat = format;
    window->swapInterval = defaultSwapInterval();
    driver.setSwapInterval(window->state.handle, window->swapInterval);
    return TRUE;
}

int WINAPI GetPixelFormat(HDC dc)
{
    if (refused(StandIn::GetPixelFormat))
        return 0;
    Window* window = windowOf(dc);
    // 0 means either no window behind the DC or a window whose format is not set yet.
    return window ? window->pixelFormat : 0;
}

int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor)
{
    if (refused(StandIn::DescribePixelFormat))
        return 0;
    if (!windowOfDC(dc))
        return 0;
    const std::vector<platform::PixelFormat>& formats = platform::glDriver().pixelFormats();
    const int count = static_cast<int>(formats.size());
    // Tested before the format number, so a caller can ask for the count with any number, even 0.
    if (!descriptor)
        return count;
    // Numbers start at 1: with three formats, 3 reads index 2, while 0 and 4 fail. The whole
    // structure is written below, so a smaller buffer is turned down.
    if (format < 1 || format > count || bytes < sizeof(PIXELFORMATDESCRIPTOR))
        return 0;
    *descriptor = platform::descriptorOf(formats[static_cast<std::size_t>(format - 1)]);
    return count;
}

BOOL WINAPI SwapBuffers(HDC dc)
{
    if (refused(StandIn::SwapBuffers))
        return FALSE;
    const HWND window = windowOfDC(dc);
    return window && platform::glDriver().swapBuffers(window);
}
