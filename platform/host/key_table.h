// A keyboard layout written out key by key: everything the platform asks of a layout, answered
// once for each key, group and modifier state, so that asking needs no keymap compiler. Drivers
// tabulate the host's keymap; the browser build carries tables tabulated when it is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// The modifier states a key types in: Shift, AltGr, Caps Lock and Num Lock, as bits of an index.
constexpr unsigned tableShift = 1, tableAltGr = 2, tableCapsLock = 4, tableNumLock = 8;
constexpr unsigned tableStates = 16;

struct KeyTable {
    struct Key {
        char32_t levels[2] = {};            // the characters of the first two levels (a dead key's accent)
        std::uint32_t namedVirtualKey = 0;  // the name its first level's keysym has wherever it is, or 0
        char32_t typed[tableStates] = {};   // what it types in each state; deadBit marks a dead key's accent
    };
    static constexpr char32_t deadBit = 0x80000000u;
    // A layout whose right Alt is AltGr: that key's keycode; 0 when there is none.
    std::uint32_t altGrKey = 0;
    // groups[group][keycode], every group as long as the keymap's keycodes go.
    std::vector<std::vector<Key>> groups;
};

// The table as bytes, and back; a damaged or foreign file reads as none.
std::string keyTableBytes(const KeyTable& table);
std::optional<KeyTable> readKeyTable(std::string_view bytes);

}  // namespace platform::host
