// The keys of a PC keyboard by position: the platform's scan code of each evdev key code and
// the virtual key it has whatever the layout (function, editing and modifier keys, the keypad),
// or on the US layout (the keys whose name follows the layout's characters).
#pragma once

#include "win32.h"

#include <cstdint>

namespace platform::host {

struct KeyPosition {
    std::uint16_t evdevCode;
    BYTE scanCode;
    bool extended;
    UINT virtualKey;         // on the US layout; for the keypad's digit keys, with Num Lock off
    bool followsLayout;      // a key that types characters: its name comes from the layout
    UINT numLockVirtualKey;  // the keypad's digit keys with Num Lock on, otherwise 0
};

// The position with this evdev code, or null when the platform's keyboards have no such key.
const KeyPosition* keyPositionOf(std::uint16_t evdevCode);
// The position with this scan code, or null.
const KeyPosition* keyPositionAt(BYTE scanCode, bool extended);

}  // namespace platform::host
