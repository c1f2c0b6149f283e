// Device contexts of windows and their pixel formats: GetDC, ReleaseDC, WindowFromDC,
// ChoosePixelFormat, SetPixelFormat, GetPixelFormat, DescribePixelFormat, SwapBuffers.
// Only window DCs exist: no screen, memory or printer DCs.
#include "platform/driver/diagnostics.h"
#include "model_state.h"

#include <cstdio>
#include <vector>

namespace platform::model {
namespace {

// A window with its own DC (CS_OWNDC, CS_CLASSDC) keeps one for its life; others get a new
// one from each GetDC and lose it at ReleaseDC.
bool keepsItsDC(const Window& window)
{
    return window.classStyle & (CS_OWNDC | CS_CLASSDC);
}

// What a descriptor asks for, as the driver may journal it: its flags.
struct DescriptorDetail {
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

HDC WINAPI GetDC(HWND handle)
{
    if (refused(StandIn::GetDC))
        return nullptr;
    if (!handle) {
        platform::diagnostic(platform::Diagnostic::screenDCNotProvided);
        return nullptr;
    }
    Window* window = findWindow(handle);
    if (!window || !platform::hostDriver().acquireDC(handle))
        return nullptr;
    if (!window->dc) {
        window->dc = newHandle<HDC>();
        state().deviceContexts[window->dc] = handle;
    }
    return window->dc;
}

int WINAPI ReleaseDC(HWND handle, HDC dc)
{
    if (refused(StandIn::ReleaseDC))
        return 0;
    Window* window = findWindow(handle);
    if (!window || !dc || window->dc != dc)
        return 0;
    if (!keepsItsDC(*window)) {
        state().deviceContexts.erase(dc);
        window->dc = nullptr;
    }
    return 1;
}

HWND WINAPI WindowFromDC(HDC dc)
{
    if (refused(StandIn::WindowFromDC))
        return nullptr;
    return windowOfDC(dc);
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (refused(StandIn::ChoosePixelFormat, DescriptorDetail(descriptor).text))
        return 0;
    const HWND window = windowOfDC(dc);
    if (!window || !descriptor)
        return 0;
    return platform::nearestFormat(platform::glDriver().pixelFormats(), *descriptor);
}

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
    if (!driver.setPixelFormat(window->state.handle, format))
        return FALSE;
    window->pixelFormat = format;
    return TRUE;
}

int WINAPI GetPixelFormat(HDC dc)
{
    if (refused(StandIn::GetPixelFormat))
        return 0;
    Window* window = windowOf(dc);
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
    if (!descriptor)
        return count;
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
