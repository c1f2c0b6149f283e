// The input area's own state and the helpers its files share.
#pragma once

#include "platform/host/keyboard_layout.h"
#include "platform/model/core/core.h"
#include "win32.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>

namespace platform::model {

// The layout keys are named and typed with: the one a driver told, else the US layout
// (compiled when first needed, as drivers tell theirs before any key); null where xkb cannot
// compile it.
const host::KeyboardLayout* activeKeyboardLayout();

struct RawInputSlot {
    UINT_PTR serial = 0;  // the HRAWINPUT value that names this slot's record
    RAWINPUT record{};
};

// WM_INPUT handles stay readable for this many later raw inputs.
constexpr std::size_t rawInputSlotCount = 64;

struct InputState {
    // Posted messages are retrieved before the quit, the quit before input messages.
    std::deque<MSG> postedMessages;
    std::deque<MSG> inputMessages;
    bool quitPosted = false;
    int quitCode = 0;

    // Alt went down and no other key since: its release opens the keyboard menu.
    bool menuKeyArmed = false;
    POINT cursor{};                     // screen position of the last mouse message fed
    std::array<BYTE, 256> keyStates{};  // as of the messages already retrieved
    std::array<bool, 256> keysHeld{};   // as the driver reported them (for lParam bits)
    bool altPressedAlone = false;       // Alt is held and no other key went down since
    bool numLockOn = false;             // as the driver reported it: the keypad's keys follow it
    bool fakeControlHeld = false;       // AltGr's left Ctrl, which the platform adds

    // The layout a driver told (activeKeyboardLayout), and its group; a dead key's accent that
    // waits for the next character.
    std::shared_ptr<const host::KeyboardLayout> layout;
    unsigned layoutGroup = 0;
    char32_t pendingAccent = 0;

    int cursorDisplayCount = 0;
    bool rawMouseRegistered = false;
    RAWINPUTDEVICE rawMouse{};
    std::array<RawInputSlot, rawInputSlotCount> rawInputs{};
    UINT_PTR lastRawInputSerial = 0;
};

InputState& inputState();

void queueInput(const MSG& message);
void queuePosted(const MSG& message);

// A key or button message leaves the queue: the tables of GetKeyboardState follow it.
void noteRetrieved(const MSG& message);

// Default processing of WM_SYSCOMMAND SC_KEYMENU: the keyboard menu of the window's system
// menu, for the character typed with Alt (0 for Alt alone).
void runKeyboardMenu(HWND window, WPARAM character);

}  // namespace platform::model
