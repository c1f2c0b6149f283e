// The tests' pointer steps, from the command line of a pointer tool.
#include "pointer_steps.h"

#include <linux/input-event-codes.h>

#include <cstdio>

namespace wayland {

// Turns a pointer tool's arguments into steps, all of them or none. Each is split at its first
// colon into a verb and a value, and the verb decides how the value is read. An unknown verb or a
// bad value leaves the read flag false, and that one check ends the reading with the reason in
// WHY.
std::optional<std::vector<PointerStep>> readPointerSteps(int count, char** arguments, std::string& why)
{
    std::vector<PointerStep> steps;
    for (int index = 0; index < count; ++index) {
        const std::string argument = arguments[index];
        const std::size_t colon = argument.find(':');
        const std::string verb = argument.substr(0, colon),
                          value = colon == std::string::npos ? "" : argument.substr(colon + 1);
        PointerStep step;
        char end = 0;
        bool read = false;
        if (verb == "to" || verb == "by") {
            step.kind = verb == "to" ? PointerStep::Kind::to : PointerStep::Kind::by;
            // The last %c is there to catch leftovers: 10,20 converts two items, 10,20x three and
            // 10 alone one, so only the first is taken.
            read = std::sscanf(value.c_str(), "%d,%d%c", &step.x, &step.y, &end) == 2;
        } else if (verb == "down" || verb == "up") {
            step.kind = verb == "down" ? PointerStep::Kind::down : PointerStep::Kind::up;
            // Zero marks a name that is none of the three, and the step is then refused.
            step.button = value == "left"     ? BTN_LEFT
                          : value == "right"  ? BTN_RIGHT
                          : value == "middle" ? BTN_MIDDLE
                                              : 0;
            read = step.button != 0;
        } else if (verb == "wheel") {
            step.kind = PointerStep::Kind::wheel;
            read = std::sscanf(value.c_str(), "%d%c", &step.notches, &end) == 1 && step.notches != 0;
        } else if (verb == "wait") {
            step.kind = PointerStep::Kind::wait;
            read = std::sscanf(value.c_str(), "%d%c", &step.milliseconds, &end) == 1 && step.milliseconds >= 0 &&
                   step.milliseconds <= 60000;
        }
        if (!read) {
            why = "cannot read the pointer step '" + argument + "'";
            return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace wayland
