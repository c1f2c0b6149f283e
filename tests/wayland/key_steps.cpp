// The tests' key steps, from the command line of a keyboard tool.
#include "key_steps.h"

#include <cstdlib>

namespace wayland {
namespace {

// Turns a keyboard tool's arguments into steps, stopping at the first one it cannot read with the
// reason in WHY. readKeySteps tells pauses, presses and releases by their prefix, takes anything
// else as a chord, and hands the names to keysymsOf, which splits them at the plus signs. The
// order of the names is kept, since the keys of a chord are held in that order.
bool keysymsOf(const std::string& chord, std::vector<xkb_keysym_t>& keys, std::string& why)
{
    std::string rest = chord;
    while (!rest.empty()) {
        // From the second character on: a chord of the plus key alone stays one name.
        const std::size_t plus = rest.find('+', 1);
        const std::string name = rest.substr(0, plus);
        rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
        const xkb_keysym_t symbol = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (symbol == XKB_KEY_NoSymbol) {
            why = "no keysym '" + name + "'";
            return false;
        }
        keys.push_back(symbol);
    }
    return true;
}

}  // namespace

std::optional<std::vector<KeyStep>> readKeySteps(int count, char** arguments, std::string& why)
{
    std::vector<KeyStep> steps;
    for (int index = 0; index < count; ++index) {
        const std::string argument = arguments[index];
        KeyStep step;
        std::string keys = argument;
        if (argument.rfind("wait:", 0) == 0) {
            char* end = nullptr;
            const long milliseconds = std::strtol(argument.c_str() + 5, &end, 10);
            // A character left after the number refuses the argument, as the x of wait:5x does. A
            // number too large for strtol comes back as the largest long and fails the upper
            // bound.
            if (*end || milliseconds < 0 || milliseconds > 60000) {
                why = "no pause of 0 to 60000 ms in '" + argument + "'";
                return std::nullopt;
            }
            step.kind = KeyStep::Kind::wait;
            step.milliseconds = static_cast<int>(milliseconds);
            steps.push_back(step);
            continue;
        }
        if (argument.rfind("down:", 0) == 0 || argument.rfind("up:", 0) == 0) {
            step.kind = argument[0] == 'd' ? KeyStep::Kind::down : KeyStep::Kind::up;
            keys = argument.substr(argument.find(':') + 1);
        }
        if (!keysymsOf(keys, step.keys, why))
            return std::nullopt;
        // Checked once the names are read: down:Alt_L+Return yields two keys and is refused.
        if (step.kind != KeyStep::Kind::chord && step.keys.size() != 1) {
            why = "'" + argument + "' names more than one key";
            return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace wayland
