// What the tests' keyboards are told to do, read from their arguments before the first key goes:
//   CHORD          keysym names joined by + (Escape, Alt_L+Return): held in order, let go in reverse
//   down:NAME      that key pressed and kept held
//   up:NAME        that key let go
//   wait:MS        a pause, keys held meanwhile (a hold past the repeat delay, a focus change)
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <string>
#include <vector>

namespace wayland {

struct KeyStep {
    enum class Kind { chord, down, up, wait } kind = Kind::chord;
    std::vector<xkb_keysym_t> keys;  // of a chord, or the one key of down and up
    int milliseconds = 0;            // of a wait
};

// The steps, or nullopt with WHY saying which argument names no keysym or no pause.
std::optional<std::vector<KeyStep>> readKeySteps(int count, char** arguments, std::string& why);

}  // namespace wayland
