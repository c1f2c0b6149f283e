// Device contexts of windows and their pixel formats: GetDC, ReleaseDC, WindowFromDC,
// ChoosePixelFormat, SetPixelFormat, GetPixelFormat, DescribePixelFormat, SwapBuffers.
// Only window DCs exist: no screen, memory or printer DCs.
#include "model.h"
#include "model_state.h"

#include <cstdio>

namespace platform::model {
namespace {

// A window with its own DC (CS_OWNDC, CS_CLASSDC) keeps one for its life; others get a new
// one from each GetDC and lose it at ReleaseDC.
bool keepsItsDC(const Window& window) { return window.classStyle & (CS_OWNDC | CS_CLASSDC); }

// What a descriptor asks for, as the driver may journal it: its flags.
struct DescriptorDetail {
    char text[24] = "";
    explicit DescriptorDetail(const PIXELFORMATDESCRIPTOR* descriptor) {
        if (descriptor) std::snprintf(text, sizeof text, "flags=0x%04X", static_cast<unsigned>(descriptor->dwFlags));
    }
};

Window* windowOf(HDC dc) { return findWindow(windowOfDC(dc)); }

}  // namespace
}  // namespace platform::model

using namespace platform::model;

HDC WINAPI GetDC(HWND handle) {
    if (refused("GetDC")) return nullptr;
    if (!handle) {
        platform::diagnostic("GetDC of the screen is not provided");
        return nullptr;
    }
    Window* window = findWindow(handle);
    if (!window || !platform::hostDriver().acquireDC(handle)) return nullptr;
    if (!window->dc) {
        window->dc = newHandle<HDC>();
        state().deviceContexts[window->dc] = handle;
    }
    return window->dc;
}

int WINAPI ReleaseDC(HWND handle, HDC dc) {
    if (refused("ReleaseDC")) return 0;
    Window* window = findWindow(handle);
    if (!window || !dc || window->dc != dc) return 0;
    if (!keepsItsDC(*window)) {
        state().deviceContexts.erase(dc);
        window->dc = nullptr;
    }
    return 1;
}

HWND WINAPI WindowFromDC(HDC dc) {
    if (refused("WindowFromDC")) return nullptr;
    return windowOfDC(dc);
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (refused("ChoosePixelFormat", DescriptorDetail(descriptor).text)) return 0;
    const HWND window = windowOfDC(dc);
    if (!window || !descriptor) return 0;
    return platform::hostDriver().choosePixelFormat(window, *descriptor);
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (refused("SetPixelFormat", DescriptorDetail(descriptor).text)) return FALSE;
    Window* window = windowOf(dc);
    platform::Driver& driver = platform::hostDriver();
    // A window's pixel format is set once, for its whole life.
    if (!window || window->pixelFormat || format < 1 || format > driver.pixelFormatCount()) return FALSE;
    if (!driver.setPixelFormat(window->state.handle, format)) return FALSE;
    window->pixelFormat = format;
    return TRUE;
}

int WINAPI GetPixelFormat(HDC dc) {
    if (refused("GetPixelFormat")) return 0;
    Window* window = windowOf(dc);
    return window ? window->pixelFormat : 0;
}

int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
    if (refused("DescribePixelFormat")) return 0;
    platform::Driver& driver = platform::hostDriver();
    if (!windowOfDC(dc)) return 0;
    const int count = driver.pixelFormatCount();
    if (!descriptor) return count;
    if (format < 1 || format > count || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
    return driver.describePixelFormat(format, *descriptor) ? count : 0;
}

BOOL WINAPI SwapBuffers(HDC dc) {
    if (refused("SwapBuffers")) return FALSE;
    const HWND window = windowOfDC(dc);
    return window && platform::hostDriver().swapBuffers(window);
}
