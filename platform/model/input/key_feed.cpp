// How keys enter the model: the host's key presses by position, named by the active layout,
// become queued key messages with the platform's lParam bits, AltGr with the platform's left
// Ctrl before it; the host's keyboard at a focus change sets the key states without a message.
// GetAsyncKeyState answers from the keys as the driver reported them.
#include "input_state.h"
#include "platform/driver/input_feed.h"
#include "platform/host/us_keyboard_layout.h"

#include <array>

namespace platform::feed {
namespace {

using namespace platform::model;

constexpr BYTE downBit = 0x80;
constexpr BYTE toggleBit = 0x01;

bool heldNow(UINT key)
{
    return inputState().keysHeld[key & 0xFF];
}
bool altHeld()
{
    return heldNow(VK_LMENU) || heldNow(VK_RMENU);
}
bool controlHeld()
{
    return heldNow(VK_LCONTROL) || heldNow(VK_RCONTROL);
}

// One key message for a key the layout named (sided for the modifiers), at its scan code.
void queueKey(HWND window, UINT sided, BYTE scanCode, bool extended, bool down)
{
    const host::ModifierKeys* modifier = host::modifierOf(sided);
    const UINT reported = modifier ? modifier->generic : sided;

    auto& held = inputState().keysHeld;
    const bool wasHeld = held[sided & 0xFF];
    const bool altBefore = altHeld(), controlBefore = controlHeld();
    held[sided & 0xFF] = down;
    if (modifier)
        held[modifier->generic] = held[modifier->left] || held[modifier->right];
    const bool alt = down ? altHeld() : altBefore;
    const bool control = down ? controlHeld() : controlBefore;

    // NOTE: the release of Alt itself is a system key only when no other key went down
    // while it was held, and it carries no Alt bit: Wine reports it so, and default
    // processing opens the keyboard menu only for that lone release. With Ctrl (and so with
    // AltGr) the keys are no system keys, but they still carry the Alt bit.
    const bool altItself = reported == VK_MENU && !down;
    bool& altAlone = inputState().altPressedAlone;
    if (down)
        altAlone = reported == VK_MENU && !control && (altAlone || !wasHeld);
    const bool system = altItself ? altAlone : (alt && !control) || reported == VK_F10;
    if (altItself)
        altAlone = false;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    DWORD bits = 1 | DWORD{scanCode} << 16;
    if (extended)
        bits |= DWORD{1} << 24;
    if (alt && !altItself)
        bits |= DWORD{1} << 29;
    if (wasHeld || !down)
        bits |= DWORD{1} << 30;
    if (!down)
        bits |= DWORD{1} << 31;
    queueInput(MSG{window, message, reported, static_cast<LPARAM>(bits), 0, {}});
}

constexpr BYTE leftControlScanCode = 0x1D;

host::KeyIdentity identify(std::uint32_t keycode)
{
    const InputState& input = inputState();
    const host::KeyboardLayout* layout = activeKeyboardLayout();
    return layout ? layout->identify(keycode, input.numLockOn, input.layoutGroup)
                  : host::KeyboardLayout::identifyByPosition(keycode, input.numLockOn);
}

}  // namespace

void keyboardLayout(std::shared_ptr<const host::KeyboardLayout> layout, unsigned group)
{
    InputState& input = inputState();
    if (layout != input.layout)
        input.pendingAccent = 0;
    input.layout = std::move(layout);
    input.layoutGroup = group;
}

void keyAt(HWND window, std::uint32_t keycode, bool down)
{
    InputState& input = inputState();
    const host::KeyIdentity identity = identify(keycode);
    if (identity.virtualKey == VK_NUMLOCK && down && !heldNow(VK_NUMLOCK))
        input.numLockOn = !input.numLockOn;
    if (!identity.altGr) {
        queueKey(window, identity.virtualKey, identity.scanCode, identity.extended, down);
        return;
    }
    // NOTE: the platform's layouts with AltGr press a left Ctrl of their own before the right
    // Alt, and release it first; a left Ctrl that the user holds stays the user's.
    if (down && !heldNow(VK_LCONTROL)) {
        input.fakeControlHeld = true;
        queueKey(window, VK_LCONTROL, leftControlScanCode, false, true);
    } else if (!down && input.fakeControlHeld) {
        input.fakeControlHeld = false;
        queueKey(window, VK_LCONTROL, leftControlScanCode, false, false);
    }
    queueKey(window, identity.virtualKey, identity.scanCode, identity.extended, down);
}

void key(HWND window, UINT virtualKey, bool down)
{
    const host::ModifierKeys* modifier = host::modifierOf(virtualKey);
    const UINT sided = modifier && virtualKey == modifier->generic ? modifier->left : virtualKey;
    const host::KeyboardLayout* layout = activeKeyboardLayout();
    if (const std::uint32_t keycode = layout ? layout->keycodeOfVirtualKey(sided, inputState().layoutGroup) : 0) {
        const host::KeyIdentity identity = identify(keycode);
        if (identity.virtualKey == sided) {
            keyAt(window, keycode, down);
            return;
        }
        // A keypad digit while Num Lock is off: the digit at the key's scan code.
        queueKey(window, sided, identity.scanCode, identity.extended, down);
        return;
    }
    const host::KeyLayout us = host::keyLayout(sided);
    queueKey(window, sided, us.scanCode, us.extended, down);
}

void keyboardState(const HostKeyboard& host)
{
    InputState& input = inputState();
    input.numLockOn = host.numLock;
    std::array<bool, 256> down{};
    bool altGr = false;
    for (const std::uint32_t keycode : host.heldKeycodes) {
        const host::KeyIdentity identity = identify(keycode);
        down[identity.virtualKey & 0xFF] = true;
        altGr = altGr || identity.altGr;
    }
    input.fakeControlHeld = altGr && !down[VK_LCONTROL];
    down[VK_LCONTROL] = down[VK_LCONTROL] || altGr;
    for (const UINT generic : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        const host::ModifierKeys* modifier = host::modifierOf(generic);
        down[generic] = down[modifier->left] || down[modifier->right];
    }
    for (UINT key = 0; key < 256; ++key) {
        // The mouse buttons are the pointer's, which this does not read.
        if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON)
            continue;
        input.keysHeld[key] = down[key];
        BYTE& entry = input.keyStates[key];
        entry = static_cast<BYTE>((down[key] ? downBit : 0) | (entry & toggleBit));
    }
    const auto setToggle = [&](UINT key, bool on) {
        BYTE& entry = input.keyStates[key];
        entry = static_cast<BYTE>(on ? entry | toggleBit : entry & ~toggleBit);
    };
    setToggle(VK_CAPITAL, host.capsLock);
    setToggle(VK_NUMLOCK, host.numLock);
    setToggle(VK_SCROLL, host.scrollLock);
    // An Alt pressed here and released elsewhere opens no menu.
    input.altPressedAlone = false;
    input.menuKeyArmed = false;
}

}  // namespace platform::feed

using namespace platform::model;

SHORT WINAPI GetAsyncKeyState(int virtualKey)
{
    if (refused(StandIn::GetAsyncKeyState))
        return 0;
    return static_cast<SHORT>(inputState().keysHeld[virtualKey & 0xFF] ? 0x8000 : 0);
}
