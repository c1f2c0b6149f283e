// DefWindowProcA: what the platform does with a message that a window procedure passes
// on. Creation succeeds, WM_CLOSE destroys the window, placement changes become WM_MOVE
// and WM_SIZE, activation gives the focus, a click activates, Alt+F4 closes, Alt or F10
// alone, or Alt with a character, opens the keyboard menu of the system menu, and Shift+F10
// asks for the context menu. Every other message answers 0 (no menu bars, no painting).
#include "input_state.h"
#include "platform/model/windows/windows.h"

namespace platform::model {
namespace {

// Where the platform puts a minimised window.
constexpr short iconPosition = -32000;

void reportPlacement(HWND handle, const WINDOWPOS& position)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    const RECT client = window->state.clientRect;
    if (!(position.flags & clientMoveUnchanged)) {
        const LPARAM origin =
            window->state.minimized ? MAKELPARAM(iconPosition, iconPosition) : MAKELPARAM(client.left, client.top);
        deliver(handle, WM_MOVE, 0, origin);
    }
    if (!(window = findWindow(handle)) || (position.flags & clientSizeUnchanged))
        return;
    if (window->state.minimized)
        deliver(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    else
        deliver(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
}

constexpr LPARAM altHeldBit = LPARAM(1) << 29;
constexpr LPARAM wasDownBit = LPARAM(1) << 30;

bool isMinimized(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && window->state.minimized;
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (refused(StandIn::DefWindowProcA))
        return 0;
    InputState& model = inputState();
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            reportPlacement(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_NCACTIVATE:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && activeWindow() == window && !isMinimized(window))
            setFocus(window);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_KEYDOWN:
        model.menuKeyArmed = false;
        return 0;
    case WM_SYSKEYDOWN:
        // A held Alt or F10 repeats its key-down; only another key disarms the menu. Shift+F10
        // asks for the context menu of the window, from the keyboard (no position).
        if (wParam == VK_MENU || wParam == VK_F10) {
            if (!(lParam & wasDownBit))
                model.menuKeyArmed = true;
            if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
                deliver(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
        } else {
            model.menuKeyArmed = false;
        }
        if (wParam == VK_F4 && (lParam & altHeldBit))
            PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP:
        if ((wParam == VK_MENU || wParam == VK_F10) && model.menuKeyArmed) {
            model.menuKeyArmed = false;
            deliver(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        if (lParam & altHeldBit)
            deliver(window, WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            deliver(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            break;
        case SC_KEYMENU:
            runKeyboardMenu(window, static_cast<WPARAM>(lParam));
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}
