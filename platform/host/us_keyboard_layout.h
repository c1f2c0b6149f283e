// The US keyboard layout that the model translates keys with: the scan code of each
// virtual key and the characters it types, plain and with Shift.
#pragma once

#include "win32.h"

namespace platform::host {

struct KeyLayout {
    UINT virtualKey;
    BYTE scanCode;
    bool extended;  // the key is one of the extended set (arrows, right Ctrl and Alt, ...)
    char plain;     // 0: types nothing
    char shifted;
};

// The layout's entry for a virtual key; a key the layout lacks has scan code 0 and no characters.
KeyLayout keyLayout(UINT virtualKey);

// Shift, Ctrl and Alt: a left and a right key, and the generic key that stands for both.
struct ModifierKeys {
    UINT generic;
    UINT left;
    UINT right;
};

// The modifier that a key is the generic, left or right key of; null for other keys.
const ModifierKeys* modifierOf(UINT virtualKey);

}  // namespace platform::host
