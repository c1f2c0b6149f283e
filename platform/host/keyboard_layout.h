// The host's keyboard layout as Windows speaks of it, for every driver: the virtual key, scan
// code and extended flag of a key (xkb keycode), and the character it types with a modifier
// state. The x11 driver builds one from the server's keyboard, the Wayland driver from the
// compositor's keymap, tests and the browser build from layout names; the model translates with
// the same one. It answers from its key table (key_table.h), which an xkb keymap is written into.
#pragma once

#include "platform/host/key_table.h"
#include "win32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct xkb_keymap;

namespace platform::host {

// An xkb keycode: the evdev code of the key's position plus 8, on X and on Wayland alike.
using Keycode = std::uint32_t;

// The virtual key that the platform's layouts give a scan code they have no key for.
constexpr UINT unnamedVirtualKey = 0xFF;

// What the platform calls a key.
struct KeyIdentity {
    UINT virtualKey = 0;    // sided for Shift, Ctrl and Alt; unnamedVirtualKey for a key without a name
    BYTE scanCode = 0;      // set 1, from the key's position; 0 for a position the platform has none for
    bool extended = false;  // the key is one of the extended set (arrows, right Ctrl, keypad Enter, ...)
    bool altGr = false;     // the right Alt key of a layout whose right Alt is AltGr
};

// The state that the platform types a character with: its key table, not the host's modifiers.
struct KeyModifiers {
    bool shift = false;
    bool control = false;  // Ctrl and Alt together are AltGr on a layout that has it
    bool alt = false;
    bool capsLock = false;  // toggled on
    bool numLock = false;   // toggled on
};

struct TypedCharacter {
    char32_t character = 0;  // 0: the key types nothing in this state
    bool dead = false;       // a dead key: character is its accent, which waits for the next key
};

class KeyboardLayout {
public:
    // The layout compiled from xkb-data's rules ("us", "de" with variant "nodeadkeys", ...), on
    // the pc105 model; null when xkb cannot compile it. The browser build has no xkb-data: there
    // it is the table that the build tabulated for the layout, null for a layout it did not.
    static std::shared_ptr<const KeyboardLayout> fromNames(const std::string& layout, const std::string& variant = {},
                                                           const std::string& options = {});
    // A keymap that a driver compiled itself (the X server's through xkbcommon-x11, a Wayland
    // compositor's from its text), written into its table.
    static std::shared_ptr<const KeyboardLayout> fromKeymap(xkb_keymap* keymap);
    // A layout whose table a driver has; null for a table without a group.
    static std::shared_ptr<const KeyboardLayout> fromTable(KeyTable table);

    // The key at keycode in layout group `group`; numLock decides the keypad's keys, as the
    // platform's own Num Lock state does. Every key has a virtual key.
    KeyIdentity identify(Keycode keycode, bool numLock, unsigned group = 0) const;
    // What the key types in this state, before any dead key composes with it.
    TypedCharacter type(Keycode keycode, const KeyModifiers& modifiers, unsigned group = 0) const;
    // The keycode whose identity is this virtual key with the layout's Num Lock off (or on, for
    // the keypad's digits); 0 when no key gives it.
    Keycode keycodeOfVirtualKey(UINT virtualKey, unsigned group = 0) const;

    // The keycode at a scan code, which is what a key message's lParam tells of its key.
    static Keycode keycodeOf(BYTE scanCode, bool extended);
    // The key named by its position alone, as on the US layout: for a model without a layout.
    static KeyIdentity identifyByPosition(Keycode keycode, bool numLock);

    // The table the layout answers from.
    const KeyTable& table() const { return table_; }

private:
    explicit KeyboardLayout(KeyTable table) : table_(std::move(table)) {}
    const KeyTable::Key& keyAt(Keycode keycode, unsigned group) const;

    KeyTable table_;
};

// The character that a dead key's accent (as TypedCharacter gives it) and the next character
// compose to, as the platform's layouts compose them; 0 when they do not compose.
char32_t composeDeadKey(char32_t accent, char32_t next);

// The byte of a character in Windows-1252, the code page of the "A" functions; -1 when it has
// none (the platform then types '?').
int toWindows1252(char32_t character);

}  // namespace platform::host
