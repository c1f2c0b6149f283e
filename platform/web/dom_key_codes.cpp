// DOM key codes to xkb keycodes (evdev code + 8): the UI Events code names of the keys that
// a PC keyboard has, by their place.
#include "dom_key_codes.h"

#include <algorithm>
#include <iterator>

namespace platform::web {
namespace {

// Turns the browser's name for a key into the number the keyboard layout code works with, by
// bisecting a constant table and adding a fixed offset to the evdev code found. The bisection
// relies on the rows standing in ascending character order of their names, which is why F10, F11
// and F12 come between F1 and F2. A row put elsewhere compiles, but can make itself or its
// neighbours impossible to find.
struct DomKey {
    std::string_view code;
    std::uint16_t evdevCode;
};

// Added at lookup, so the rows hold plain evdev numbers: KeyA is 30 in the table and comes back as
// 38.
constexpr std::uint32_t evdevOffset = 8;

// clang-format off
constexpr DomKey domKeys[] = {
    {"AltLeft", 56},
    {"AltRight", 100},
    {"ArrowDown", 108},
    {"ArrowLeft", 105},
    {"ArrowRight", 106},
    {"ArrowUp", 103},
    {"Backquote", 41},
    {"Backslash", 43},
    {"Backspace", 14},
    {"BracketLeft", 26},
    {"BracketRight", 27},
    {"CapsLock", 58},
    {"Comma", 51},
    {"ContextMenu", 127},
    {"ControlLeft", 29},
    {"ControlRight", 97},
    {"Delete", 111},
    {"Digit0", 11},
    {"Digit1", 2},
    {"Digit2", 3},
    {"Digit3", 4},
    {"Digit4", 5},
    {"Digit5", 6},
    {"Digit6", 7},
    {"Digit7", 8},
    {"Digit8", 9},
    {"Digit9", 10},
    {"End", 107},
    {"Enter", 28},
    {"Equal", 13},
    {"Escape", 1},
    {"F1", 59},
    {"F10", 68},
    {"F11", 87},
    {"F12", 88},
    {"F2", 60},
    {"F3", 61},
    {"F4", 62},
    {"F5", 63},
    {"F6", 64},
    {"F7", 65},
    {"F8", 66},
    {"F9", 67},
    {"Home", 102},
    {"Insert", 110},
    {"IntlBackslash", 86},
    {"IntlRo", 89},
    {"IntlYen", 124},
    {"KeyA", 30},
    {"KeyB", 48},
    {"KeyC", 46},
    {"KeyD", 32},
    {"KeyE", 18},
    {"KeyF", 33},
    {"KeyG", 34},
    {"KeyH", 35},
    {"KeyI", 23},
    {"KeyJ", 36},
    {"KeyK", 37},
    {"KeyL", 38},
    {"KeyM", 50},
    {"KeyN", 49},
    {"KeyO", 24},
    {"KeyP", 25},
    {"KeyQ", 16},
    {"KeyR", 19},
    {"KeyS", 31},
    {"KeyT", 20},
    {"KeyU", 22},
    {"KeyV", 47},
    {"KeyW", 17},
    {"KeyX", 45},
    {"KeyY", 21},
    {"KeyZ", 44},
    {"MetaLeft", 125},
    {"MetaRight", 126},
    {"Minus", 12},
    {"NumLock", 69},
    {"Numpad0", 82},
    {"Numpad1", 79},
    {"Numpad2", 80},
    {"Numpad3", 81},
    {"Numpad4", 75},
    {"Numpad5", 76},
    {"Numpad6", 77},
    {"Numpad7", 71},
    {"Numpad8", 72},
    {"Numpad9", 73},
    {"NumpadAdd", 78},
    {"NumpadComma", 121},
    {"NumpadDecimal", 83},
    {"NumpadDivide", 98},
    {"NumpadEnter", 96},
    {"NumpadEqual", 117},
    {"NumpadMultiply", 55},
    {"NumpadSubtract", 74},
    {"PageDown", 109},
    {"PageUp", 104},
    {"Pause", 119},
    {"Period", 52},
    {"PrintScreen", 99},
    {"Quote", 40},
    {"ScrollLock", 70},
    {"Semicolon", 39},
    {"ShiftLeft", 42},
    {"ShiftRight", 54},
    {"Slash", 53},
    {"Space", 57},
    {"Tab", 15},
};
// clang-format on

}  // namespace

// Matching is exact and case-sensitive. The 0 for a failed lookup cannot be mistaken for a key,
// because the smallest code in the table is Escape's 1, which comes back as 9.
std::uint32_t keycodeOfDomCode(std::string_view code)
{
    // Gives the first row whose name is not less than the wanted one, which need not be a match:
    // "F13" lands on the row of F2.
    const auto found = std::lower_bound(std::begin(domKeys), std::end(domKeys), code,
                                        [](const DomKey& key, std::string_view wanted) { return key.code < wanted; });
    // The end test has to come first: "Unidentified" sorts after "Tab", so there is no row to
    // read.
    return found != std::end(domKeys) && found->code == code ? found->evdevCode + evdevOffset : 0;
}

}  // namespace platform::web
