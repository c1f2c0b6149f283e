// DefWindowProcA: what the platform does with a message that a window procedure passes
// on. Creation succeeds, WM_CLOSE destroys the window, placement changes become WM_MOVE
// and WM_SIZE, Alt+F4 closes; every other message answers 0 (no menus, no painting).
#include "model_state.h"

namespace platform::model {
namespace {

void reportPlacement(HWND handle, const WINDOWPOS& position) {
    Window* window = findWindow(handle);
    if (!window) return;
    const RECT client = window->state.clientRect;
    if (!(position.flags & clientMoveUnchanged)) deliver(handle, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if (!(window = findWindow(handle)) || (position.flags & clientSizeUnchanged)) return;
    if (window->state.minimized)
        deliver(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    else
        deliver(handle, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(client.right - client.left, client.bottom - client.top));
}

constexpr LPARAM altHeldBit = LPARAM(1) << 29;

}  // namespace
}  // namespace platform::model

using namespace platform::model;

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (refused(StandIn::DefWindowProcA)) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam) reportPlacement(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & altHeldBit)) deliver(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: deliver(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}
