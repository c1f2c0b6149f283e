// Device contexts of windows: GetDC, ReleaseDC, WindowFromDC. Only window DCs exist: no
// screen, memory or printer DCs. Their pixel formats are the GL area's.
#include "platform/driver/diagnostics.h"
#include "windows_state.h"

namespace platform::model {
namespace {

// A window with its own DC (CS_OWNDC, CS_CLASSDC) keeps one for its life; others get a new
// one from each GetDC and lose it at ReleaseDC.
bool keepsItsDC(const Window& window)
{
    return window.classStyle & (CS_OWNDC | CS_CLASSDC);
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
    if (!window || !platform::windowDriver().acquireDC(handle))
        return nullptr;
    if (!window->dc) {
        window->dc = newHandle<HDC>();
        windowsState().deviceContexts[window->dc] = handle;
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
        windowsState().deviceContexts.erase(dc);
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
