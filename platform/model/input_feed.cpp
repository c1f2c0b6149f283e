// How host events enter the model: key, mouse and raw-motion events become queued input
// messages with the platform's parameters; activation, close and host placement changes
// are sent to the window at once, as the platform sends them.
#include "platform/driver/input_feed.h"
#include "model_state.h"
#include "platform/host/us_keyboard_layout.h"

#include <algorithm>

namespace platform::feed {
namespace {

using namespace platform::model;

bool heldNow(UINT key)
{
    return state().keysHeld[key & 0xFF];
}

bool altHeld()
{
    return heldNow(VK_LMENU) || heldNow(VK_RMENU);
}
bool controlHeld()
{
    return heldNow(VK_LCONTROL) || heldNow(VK_RCONTROL);
}

WPARAM mouseKeyFlags()
{
    const State& model = state();
    WPARAM flags = 0;
    if (model.keysHeld[VK_LBUTTON])
        flags |= MK_LBUTTON;
    if (model.keysHeld[VK_RBUTTON])
        flags |= MK_RBUTTON;
    if (model.keysHeld[VK_MBUTTON])
        flags |= MK_MBUTTON;
    if (heldNow(VK_LSHIFT) || heldNow(VK_RSHIFT))
        flags |= MK_SHIFT;
    if (controlHeld())
        flags |= MK_CONTROL;
    return flags;
}

// Client coordinates of a window to screen coordinates, which the model keeps as the cursor.
POINT onScreen(HWND window, int x, int y)
{
    const Window* target = findWindow(window);
    if (!target)
        return {x, y};
    return {target->state.clientRect.left + x, target->state.clientRect.top + y};
}

}  // namespace

void key(HWND window, UINT virtualKey, bool down)
{
    const ModifierKeys* modifier = modifierOf(virtualKey);
    // A generic modifier from the host is taken as its left key.
    const UINT sided = modifier && virtualKey == modifier->generic ? modifier->left : virtualKey;
    const UINT reported = modifier ? modifier->generic : virtualKey;

    auto& held = state().keysHeld;
    const bool wasHeld = held[sided & 0xFF];
    const bool altBefore = altHeld(), controlBefore = controlHeld();
    held[sided & 0xFF] = down;
    if (modifier)
        held[modifier->generic] = held[modifier->left] || held[modifier->right];
    const bool alt = down ? altHeld() : altBefore;
    const bool control = down ? controlHeld() : controlBefore;

    // NOTE: the release of Alt itself is a system key only when no other key went down
    // while it was held, and it carries no Alt bit: Wine reports it so, and default
    // processing opens the keyboard menu only for that lone release.
    const bool altItself = reported == VK_MENU && !down;
    bool& altAlone = state().altPressedAlone;
    if (down)
        altAlone = reported == VK_MENU && (altAlone || !wasHeld);
    const bool altContext = alt && !control && !altItself;
    const bool system = altItself ? altAlone : altContext || reported == VK_F10;
    if (altItself)
        altAlone = false;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const KeyLayout layout = keyLayout(sided);
    DWORD bits = 1 | DWORD{layout.scanCode} << 16;
    if (layout.extended)
        bits |= DWORD{1} << 24;
    if (altContext)
        bits |= DWORD{1} << 29;
    if (wasHeld || !down)
        bits |= DWORD{1} << 30;
    if (!down)
        bits |= DWORD{1} << 31;
    queueInput(MSG{window, message, reported, static_cast<LPARAM>(bits), 0, {}});
}

void mouseMove(HWND window, int x, int y)
{
    state().cursor = onScreen(window, x, y);
    queueInput(MSG{window, WM_MOUSEMOVE, mouseKeyFlags(), MAKELPARAM(x, y), 0, {}});
}

void mouseButton(HWND window, MouseButton button, bool down, int x, int y)
{
    struct ButtonMessages {
        UINT key, downMessage, upMessage;
    };
    static constexpr ButtonMessages buttons[] = {{VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                                 {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                                 {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP}};
    const ButtonMessages& messages = buttons[static_cast<int>(button)];
    state().keysHeld[messages.key] = down;
    state().cursor = onScreen(window, x, y);
    queueInput(MSG{window, down ? messages.downMessage : messages.upMessage, mouseKeyFlags(), MAKELPARAM(x, y), 0, {}});
}

void mouseWheel(HWND window, int delta, int x, int y)
{
    // NOTE: the wheel message carries screen coordinates, unlike the other mouse messages.
    const POINT screen = onScreen(window, x, y);
    state().cursor = screen;
    queueInput(MSG{window, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeyFlags(), delta), MAKELPARAM(screen.x, screen.y), 0, {}});
}

void rawMouseMotion(LONG x, LONG y, USHORT flags)
{
    State& model = state();
    if (!model.rawMouseRegistered)
        return;
    HWND target = model.rawMouse.hwndTarget ? model.rawMouse.hwndTarget : model.activeWindow;
    // Without RIDEV_INPUTSINK, raw input reaches its window only while that window is active.
    if (!target || (!(model.rawMouse.dwFlags & RIDEV_INPUTSINK) && target != model.activeWindow))
        return;

    const UINT_PTR serial = ++model.lastRawInputSerial;
    RawInputSlot& slot = model.rawInputs[serial % rawInputSlotCount];
    slot.serial = serial;
    slot.record = RAWINPUT{};
    slot.record.header.dwType = RIM_TYPEMOUSE;
    slot.record.header.dwSize = sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE);
    slot.record.header.wParam = RIM_INPUT;
    slot.record.data.mouse.usFlags = flags;
    slot.record.data.mouse.lLastX = x;
    slot.record.data.mouse.lLastY = y;
    queueInput(MSG{target, WM_INPUT, RIM_INPUT, static_cast<LPARAM>(serial), 0, {}});
}

void activation(HWND window, bool active)
{
    if (!active) {
        deactivate(window);
        return;
    }
    activate(window);
    // The host gave the window the input focus, minimised or not.
    if (state().activeWindow == window)
        setFocus(window);
}

void closeRequested(HWND window)
{
    deliver(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void clientAreaChanged(HWND handle, const RECT& clientRectOnScreen, bool minimized)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    platform::WindowState& view = window->state;
    const RECT oldClient = view.clientRect;
    const bool wasMinimized = view.minimized;
    // The host's own minimise and restore reach the window as the system commands, whose
    // default processing changes the state (a procedure may refuse them).
    if (minimized && !wasMinimized) {
        deliver(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    if (!minimized) {
        // The frame keeps its size around the client area the host gave.
        const RECT& outer = view.windowRect;
        const LONG left = oldClient.left - outer.left, top = oldClient.top - outer.top;
        const LONG right = outer.right - oldClient.right, bottom = outer.bottom - oldClient.bottom;
        view.clientRect = clientRectOnScreen;
        view.windowRect = {clientRectOnScreen.left - left, clientRectOnScreen.top - top,
                           clientRectOnScreen.right + right, clientRectOnScreen.bottom + bottom};
    }
    if (wasMinimized && !minimized) {
        deliver(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    placementChanged(handle, oldClient, wasMinimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void frameChanged(HWND handle, const RECT& insets)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    platform::WindowState& view = window->state;
    auto frame = std::find_if(window->hostFrames.begin(), window->hostFrames.end(), [&](const HostFrame& known) {
        return known.style == view.style && known.exStyle == view.exStyle;
    });
    if (frame == window->hostFrames.end())
        frame = window->hostFrames.insert(frame, {view.style, view.exStyle, {}});
    frame->insets = insets;
    const RECT& client = view.clientRect;
    const RECT outer{client.left - insets.left, client.top - insets.top, client.right + insets.right,
                     client.bottom + insets.bottom};
    if (outer.left == view.windowRect.left && outer.top == view.windowRect.top &&
        outer.right == view.windowRect.right && outer.bottom == view.windowRect.bottom)
        return;
    view.windowRect = outer;
    placementChanged(handle, client, view.minimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void windowDestroyed(HWND window)
{
    DestroyWindow(window);
}

}  // namespace platform::feed
