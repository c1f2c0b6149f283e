// How host input enters the model: mouse and raw-motion events become queued input messages
// with the platform's parameters. Keys are key_feed.cpp's; the host's window events are the
// windows area's.
#include "platform/driver/input_feed.h"
#include "input_state.h"
#include "platform/model/windows/windows.h"

#include <algorithm>

namespace platform::feed {
namespace {

using namespace platform::model;

bool heldNow(UINT key)
{
    return inputState().keysHeld[key & 0xFF];
}

bool controlHeld()
{
    return heldNow(VK_LCONTROL) || heldNow(VK_RCONTROL);
}

WPARAM mouseKeyFlags()
{
    const InputState& model = inputState();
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

void mouseMove(HWND window, int x, int y)
{
    inputState().cursor = onScreen(window, x, y);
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
    inputState().keysHeld[messages.key] = down;
    inputState().cursor = onScreen(window, x, y);
    queueInput(MSG{window, down ? messages.downMessage : messages.upMessage, mouseKeyFlags(), MAKELPARAM(x, y), 0, {}});
}

void mouseWheel(HWND window, int delta, int x, int y)
{
    // NOTE: the wheel message carries screen coordinates, unlike the other mouse messages.
    const POINT screen = onScreen(window, x, y);
    inputState().cursor = screen;
    queueInput(MSG{window, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeyFlags(), delta), MAKELPARAM(screen.x, screen.y), 0, {}});
}

void rawMouseMotion(LONG x, LONG y, USHORT flags)
{
    InputState& model = inputState();
    if (!model.rawMouseRegistered)
        return;
    HWND target = model.rawMouse.hwndTarget ? model.rawMouse.hwndTarget : activeWindow();
    // Without RIDEV_INPUTSINK, raw input reaches its window only while that window is active.
    if (!target || (!(model.rawMouse.dwFlags & RIDEV_INPUTSINK) && target != activeWindow()))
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

}  // namespace platform::feed
