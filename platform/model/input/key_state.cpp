// The key and button state as of the messages already taken from the queue:
// GetKeyboardState, GetKeyState; and TranslateMessage, which turns key-down messages into
// WM_CHAR / WM_SYSCHAR in Windows-1252 with the active layout, and dead keys into
// WM_DEADCHAR / WM_SYSDEADCHAR before the character they compose to. Input methods are left out.
#include "input_state.h"
#include "platform/model/windows/windows.h"
#include "platform/host/us_keyboard_layout.h"

#include <cstring>

namespace platform::model {
namespace {

constexpr BYTE downBit = 0x80;
constexpr BYTE toggleBit = 0x01;
constexpr LPARAM releasedBit = static_cast<LPARAM>(DWORD{0x80000000});
constexpr LPARAM extendedBit = LPARAM(1) << 24;

void setKey(UINT key, bool down)
{
    BYTE& entry = inputState().keyStates[key & 0xFF];
    if (down && !(entry & downBit))
        entry ^= toggleBit;
    entry = down ? entry | downBit : entry & ~downBit;
}

bool held(UINT key)
{
    return inputState().keyStates[key] & downBit;
}

// A message for VK_SHIFT, VK_CONTROL or VK_MENU tells the side by the scan code of the
// right Shift key or by the extended-key bit; both the side's and the generic entry follow.
void noteKey(UINT key, LPARAM lParam)
{
    const bool down = !(lParam & releasedBit);
    const host::ModifierKeys* modifier = host::modifierOf(key);
    if (!modifier || key != modifier->generic) {
        setKey(key, down);
        return;
    }
    const bool right =
        key == VK_SHIFT ? ((lParam >> 16) & 0xFF) == host::keyLayout(VK_RSHIFT).scanCode : (lParam & extendedBit) != 0;
    setKey(right ? modifier->right : modifier->left, down);
    setKey(key, held(modifier->left) || held(modifier->right));
}

bool toggled(UINT key)
{
    return inputState().keyStates[key] & toggleBit;
}

// What a key-down message types with the active layout and the key table, after a dead key
// that waits: the character it composes to, or the accent and then the character.
void translateKey(const MSG& message)
{
    InputState& input = inputState();
    const auto scanCode = static_cast<BYTE>((message.lParam >> 16) & 0xFF);
    const host::Keycode keycode = host::KeyboardLayout::keycodeOf(scanCode, (message.lParam & extendedBit) != 0);
    const host::KeyboardLayout* layout = activeKeyboardLayout();
    if (!layout || !keycode)
        return;
    const host::KeyModifiers modifiers{held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU), toggled(VK_CAPITAL),
                                       toggled(VK_NUMLOCK)};
    const host::TypedCharacter typed = layout->type(keycode, modifiers, input.layoutGroup);
    if (!typed.character)
        return;
    const bool system = message.message == WM_SYSKEYDOWN;
    const auto post = [&](UINT charMessage, char32_t character) {
        const int byte = host::toWindows1252(character);
        queuePosted(MSG{message.hwnd, charMessage, static_cast<WPARAM>(byte < 0 ? '?' : byte), message.lParam, 0, {}});
    };
    const UINT charMessage = system ? WM_SYSCHAR : WM_CHAR;
    const char32_t accent = input.pendingAccent;
    input.pendingAccent = 0;
    if (typed.dead && !accent) {
        input.pendingAccent = typed.character;
        post(system ? WM_SYSDEADCHAR : WM_DEADCHAR, typed.character);
        return;
    }
    if (accent) {
        if (const char32_t composed = typed.dead ? 0 : host::composeDeadKey(accent, typed.character)) {
            post(charMessage, composed);
            return;
        }
        post(charMessage, accent);
    }
    post(charMessage, typed.character);
}

}  // namespace

void noteRetrieved(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        noteKey(static_cast<UINT>(message.wParam & 0xFF), message.lParam);
        break;
    case WM_LBUTTONDOWN:
        setKey(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
        setKey(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
        setKey(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
        setKey(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
        setKey(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
        setKey(VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

}  // namespace platform::model

using namespace platform::model;

BOOL WINAPI GetKeyboardState(PBYTE keyStates)
{
    if (refused(StandIn::GetKeyboardState) || !keyStates)
        return FALSE;
    std::memcpy(keyStates, inputState().keyStates.data(), inputState().keyStates.size());
    return TRUE;
}

SHORT WINAPI GetKeyState(int virtualKey)
{
    if (refused(StandIn::GetKeyState))
        return 0;
    const BYTE entry = inputState().keyStates[virtualKey & 0xFF];
    return static_cast<SHORT>(((entry & downBit) ? 0xFF80 : 0) | (entry & toggleBit));
}

BOOL WINAPI TranslateMessage(const MSG* message)
{
    if (refused(StandIn::TranslateMessage) || !message)
        return FALSE;
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        translateKey(*message);
        return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}
