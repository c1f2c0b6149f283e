// Layouts from xkb keymaps: each key's keysyms, names and characters in every group and
// modifier state, written into the layout's table once, when the keymap arrives.
#include "platform/host/keyboard_layout.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace platform::host {
namespace {

// The spacing accent that a dead keysym stands for, 0 for other keysyms.
char32_t accentOf(xkb_keysym_t keysym)
{
    switch (keysym) {
    case XKB_KEY_dead_grave:
        return U'`';
    case XKB_KEY_dead_acute:
        return U'\u00B4';
    case XKB_KEY_dead_circumflex:
        return U'^';
    case XKB_KEY_dead_tilde:
        return U'~';
    case XKB_KEY_dead_macron:
        return U'\u00AF';
    case XKB_KEY_dead_diaeresis:
        return U'\u00A8';
    case XKB_KEY_dead_abovering:
        return U'\u00B0';
    case XKB_KEY_dead_cedilla:
        return U'\u00B8';
    case XKB_KEY_dead_caron:
        return U'\u02C7';
    case XKB_KEY_dead_breve:
        return U'\u02D8';
    case XKB_KEY_dead_abovedot:
        return U'\u02D9';
    case XKB_KEY_dead_doubleacute:
        return U'\u02DD';
    case XKB_KEY_dead_ogonek:
        return U'\u02DB';
    default:
        return 0;
    }
}

// The character of a keysym, a dead key's by its accent.
char32_t characterOf(xkb_keysym_t keysym)
{
    // The accent comes first because xkb_keysym_to_utf32 has no character for a dead keysym and
    // would give 0.
    if (const char32_t accent = accentOf(keysym))
        return accent;
    return xkb_keysym_to_utf32(keysym);
}

// The keys that keep their name wherever a layout puts them, by keysym.
struct NamedKeysym {
    xkb_keysym_t keysym;
    UINT virtualKey;
};

// Several keysyms may share a virtual key: Tab sends ISO_Left_Tab with Shift, and Meta and AltGr
// count as Alt keys.
constexpr NamedKeysym named[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_Print, VK_SNAPSHOT},
    {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Shift_L, VK_LSHIFT},
    {XKB_KEY_Shift_R, VK_RSHIFT},
    {XKB_KEY_Control_L, VK_LCONTROL},
    {XKB_KEY_Control_R, VK_RCONTROL},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Meta_L, VK_LMENU},
    {XKB_KEY_Meta_R, VK_RMENU},
    {XKB_KEY_Alt_L, VK_LMENU},
    {XKB_KEY_Alt_R, VK_RMENU},
    {XKB_KEY_ISO_Level3_Shift, VK_RMENU},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_RWIN},
};

// The function keys are consecutive in both numberings, so an offset maps them: F5 is XKB_KEY_F1 +
// 4 and becomes VK_F1 + 4. A keysym outside that range and the table gives 0.
UINT namedVirtualKey(xkb_keysym_t keysym)
{
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
        return VK_F1 + (keysym - XKB_KEY_F1);
    for (const NamedKeysym& key : named)
        if (key.keysym == keysym)
            return key.virtualKey;
    return 0;
}

struct StateDeleter {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using State = std::unique_ptr<xkb_state, StateDeleter>;

// The character at one shift level, whatever modifiers are held. A level with no keysym, or with
// several at once, gives 0.
char32_t characterAt(xkb_keymap* keymap, Keycode keycode, unsigned group, unsigned level)
{
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, group, level, &syms) != 1)
        return 0;
    return characterOf(syms[0]);
}

// Fills each group in two passes: the bare levels and named keys straight from the keymap, then
// the typed characters from an xkb state put into each modifier combination in turn.
KeyTable tabulate(xkb_keymap* keymap)
{
    const auto maskOf = [&](const char* name) -> std::uint32_t {
        // A modifier that the keymap lacks gets an empty mask, so combining it below changes
        // nothing; index 1 gives the mask 2.
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        return index == XKB_MOD_INVALID ? 0 : std::uint32_t{1} << index;
    };
    const std::uint32_t shift = maskOf(XKB_MOD_NAME_SHIFT), lock = maskOf(XKB_MOD_NAME_CAPS),
                        numLock = maskOf(XKB_MOD_NAME_NUM);
    KeyTable table;
    // AltGr is the right Alt key when the layout makes it its third level's shift; the mask it
    // sets is the one that reaches the third level.
    constexpr Keycode rightAlt = 100 + 8;
    // Stays 0 when the layout has no AltGr, which makes the loop below skip the AltGr states.
    std::uint32_t levelThree = 0;
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, rightAlt, 0, 0, &syms) == 1 && syms[0] == XKB_KEY_ISO_Level3_Shift) {
        // Pressing the key in a state of its own lets the keymap tell which modifiers it sets, and
        // leaves no key held in the state used for the table.
        if (const State scratch{xkb_state_new(keymap)}) {
            xkb_state_update_key(scratch.get(), rightAlt, XKB_KEY_DOWN);
            levelThree = xkb_state_serialize_mods(scratch.get(), XKB_STATE_MODS_DEPRESSED);
            table.altGrKey = rightAlt;
        }
    }
    // One more than the highest keycode, so that keycodes index the vectors directly: a maximum of
    // 255 gives 256 entries. The cap keeps the table to 65536 entries a group.
    const Keycode keycodes = std::min<Keycode>(xkb_keymap_max_keycode(keymap), 0xFFFF) + 1;
    const unsigned groups = std::clamp<unsigned>(xkb_keymap_num_layouts(keymap), 1, 4);
    const State state{xkb_state_new(keymap)};
    table.groups.assign(groups, std::vector<KeyTable::Key>(keycodes));
    for (unsigned group = 0; group < groups; ++group) {
        auto& keys = table.groups[group];
        for (Keycode keycode = 0; keycode < keycodes; ++keycode) {
            KeyTable::Key& key = keys[keycode];
            key.levels[0] = characterAt(keymap, keycode, group, 0);
            key.levels[1] = characterAt(keymap, keycode, group, 1);
            if (xkb_keymap_key_get_syms_by_level(keymap, keycode, group, 0, &syms) == 1)
                key.namedVirtualKey = namedVirtualKey(syms[0]);
        }
        // The index is a set of modifier bits. Without a state the typed characters keep their
        // initial values, while the levels above are still filled.
        for (unsigned index = 0; state && index < tableStates; ++index) {
            if ((index & tableAltGr) && !levelThree)
                continue;
            // Shift and AltGr act while held, Caps Lock and Num Lock as locks, so they go into
            // different masks of the state.
            const std::uint32_t depressed = (index & tableShift ? shift : 0) | (index & tableAltGr ? levelThree : 0);
            const std::uint32_t locked = (index & tableCapsLock ? lock : 0) | (index & tableNumLock ? numLock : 0);
            // The call replaces the whole modifier and group state, so nothing carries over from
            // the previous index.
            xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, group);
            for (Keycode keycode = 0; keycode < keycodes; ++keycode) {
                const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state.get(), keycode);
                const char32_t accent = accentOf(keysym);
                // The bit tells a dead acute, 0xB4 with deadBit, from a key that types the same
                // accent at once. A key without a single keysym gets 0.
                keys[keycode].typed[index] = accent ? accent | KeyTable::deadBit : xkb_keysym_to_utf32(keysym);
            }
        }
    }
    return table;
}

}  // namespace

// The table holds plain values, so the layout does not need the keymap afterwards and the caller
// keeps its own reference.
std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromKeymap(xkb_keymap* keymap)
{
    if (!keymap)
        return nullptr;
    return fromTable(tabulate(keymap));
}

}  // namespace platform::host
