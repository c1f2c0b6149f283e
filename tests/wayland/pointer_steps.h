// What the tests' pointers are told to do, read from their arguments before the first event goes:
//   to:X,Y         the pointer to that point of the output, in its logical pixels
//   by:DX,DY       the pointer moved by so much, as a mouse moves it
//   down:BUTTON    left, right or middle pressed and kept held;  up:BUTTON  let go
//   wheel:N        N notches of the wheel, away from the user where N > 0 (up), towards where N < 0
//   wait:MS        a pause
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wayland {

struct PointerStep {
    enum class Kind { to, by, down, up, wheel, wait } kind = Kind::wait;
    int x = 0, y = 0;         // of to and by
    unsigned int button = 0;  // of down and up: the kernel's code (BTN_LEFT, ...)
    int notches = 0;          // of wheel
    int milliseconds = 0;     // of wait
};

// The steps, or nullopt with WHY saying which argument it cannot read.
std::optional<std::vector<PointerStep>> readPointerSteps(int count, char** arguments, std::string& why);

}  // namespace wayland
