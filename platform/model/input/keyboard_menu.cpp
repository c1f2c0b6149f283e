// The keyboard menu that default processing of WM_SYSCOMMAND SC_KEYMENU enters for the
// window's system menu. Alt or F10 alone selects the menu and Alt+Space opens it; either way
// the menu runs its own message loop inside the call and takes the key presses that follow
// until a key leaves it: Escape closes an open menu first (its press and release stay in the
// menu) and leaves with a second press, any other key leaves at once. The key-down that
// leaves is the menu's; its release reaches the window, as Wine passes it on. A character
// typed with Alt matches no item of the model's system menu, which has none: the menu answers
// WM_MENUCHAR and leaves. Drawing the menu and choosing items are left out.
#include "input_state.h"
#include "platform/model/windows/windows.h"

namespace platform::model {
namespace {

bool isKeyDown(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}
bool isKeyUp(UINT message)
{
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

void takeKeyPresses(HWND window, int escapesToLeave)
{
    UINT pressed = 0;  // the key whose release the menu waits for, or 0
    MSG message{};
    while (findWindow(window) && activeWindow() == window) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (message.message == WM_QUIT) {
            // The quit belongs to the program's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (isKeyDown(message.message)) {
            if (pressed)
                continue;
            if (message.wParam != VK_ESCAPE || --escapesToLeave == 0)
                return;
            pressed = static_cast<UINT>(message.wParam);
        } else if (isKeyUp(message.message)) {
            if (message.wParam == pressed)
                pressed = 0;
        } else {
            DispatchMessageA(&message);
        }
    }
}

}  // namespace

void runKeyboardMenu(HWND window, WPARAM character)
{
    const Window* target = findWindow(window);
    if (!target || !(target->state.style & WS_SYSMENU))
        return;
    deliver(window, WM_ENTERMENULOOP, FALSE, 0);
    if (character == 0 || character == ' ')
        takeKeyPresses(window, character == ' ' ? 2 : 1);
    else
        deliver(window, WM_MENUCHAR, MAKEWPARAM(character, MF_SYSMENU), 0);
    deliver(window, WM_EXITMENULOOP, FALSE, 0);
}

}  // namespace platform::model
