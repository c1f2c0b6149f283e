// The layout's names for its keys and the characters they type, over xkbcommon. Keys that do
// not type are named by position; keys that type are named as the platform's layouts name
// them: letters by their letter, the digit row by its digits, punctuation by its character,
// and any other key by its US position, so that no key goes without a name.
#include "platform/host/keyboard_layout.h"
#include "platform/host/key_positions.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace platform::host {
namespace {

constexpr Keycode evdevOffset = 8;

struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
using Context = std::unique_ptr<xkb_context, ContextDeleter>;

Context newContext()
{
    return Context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
}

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
    if (const char32_t accent = accentOf(keysym))
        return accent;
    return xkb_keysym_to_utf32(keysym);
}

// The platform's names of punctuation keys by the character they type unshifted. A row with a
// position holds only there: the few characters that two layouts put on keys of different names.
struct PunctuationName {
    char32_t character;
    std::uint16_t evdevCode;  // 0: anywhere
    UINT virtualKey;
};

constexpr PunctuationName punctuation[] = {
    {U';', 51, VK_OEM_PERIOD},                        // AZERTY's ; . beside the comma
    {U';', 0, VK_OEM_1},       {U'^', 41, VK_OEM_5},  // QWERTZ's dead ^ left of the digits
    {U'^', 0, VK_OEM_6},       {U'=', 0, VK_OEM_PLUS},   {U'+', 0, VK_OEM_PLUS}, {U',', 0, VK_OEM_COMMA},
    {U'-', 0, VK_OEM_MINUS},   {U'.', 0, VK_OEM_PERIOD}, {U'/', 0, VK_OEM_2},    {U'`', 0, VK_OEM_3},
    {U'[', 0, VK_OEM_4},       {U'\\', 0, VK_OEM_5},     {U']', 0, VK_OEM_6},    {U'\'', 0, VK_OEM_7},
    {U'<', 0, VK_OEM_102},     {U'#', 0, VK_OEM_2},      {U':', 0, VK_OEM_2},    {U'!', 0, VK_OEM_8},
    {U')', 0, VK_OEM_4},       {U'$', 0, VK_OEM_1},      {U'*', 0, VK_OEM_5},    {U'\u00B4', 0, VK_OEM_6},  // ´
    {U'\u00DF', 0, VK_OEM_4},                                                                               // ß
    {U'\u00FC', 0, VK_OEM_1},                                                                               // ü
    {U'\u00F6', 0, VK_OEM_3},                                                                               // ö
    {U'\u00E4', 0, VK_OEM_7},                                                                               // ä
    {U'\u00F9', 0, VK_OEM_3},                                                                               // ù
    {U'\u00B2', 0, VK_OEM_7},                                                                               // ²
};

// The keys that keep their name wherever a layout puts them, by keysym.
struct NamedKeysym {
    xkb_keysym_t keysym;
    UINT virtualKey;
};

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

UINT namedVirtualKey(xkb_keysym_t keysym)
{
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
        return VK_F1 + (keysym - XKB_KEY_F1);
    for (const NamedKeysym& key : named)
        if (key.keysym == keysym)
            return key.virtualKey;
    return 0;
}

bool isKeypadDigitKey(UINT virtualKey)
{
    return (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) || virtualKey == VK_DECIMAL;
}

// The character that Ctrl with a key types: the control codes of the letters and of a few
// keys, as the platform's layouts give them.
char32_t controlCharacter(UINT virtualKey, char32_t unshifted)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey - 'A' + 1;
    switch (virtualKey) {
    case VK_RETURN:
        return U'\n';
    case VK_BACK:
        return 0x7F;
    case VK_SPACE:
        return U' ';
    default:
        break;
    }
    switch (unshifted) {
    case U'[':
        return 0x1B;
    case U'\\':
        return 0x1C;
    case U']':
        return 0x1D;
    default:
        return 0;
    }
}

}  // namespace

std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromNames(const std::string& layout, const std::string& variant,
                                                                const std::string& options)
{
    const Context context = newContext();
    if (!context)
        return nullptr;
    xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), options.c_str()};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return nullptr;
    return std::shared_ptr<const KeyboardLayout>(new KeyboardLayout(keymap));
}

std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromKeymap(xkb_keymap* keymap)
{
    if (!keymap)
        return nullptr;
    return std::shared_ptr<const KeyboardLayout>(new KeyboardLayout(xkb_keymap_ref(keymap)));
}

KeyboardLayout::KeyboardLayout(xkb_keymap* keymap) : keymap_(keymap)
{
    const auto maskOf = [&](const char* name) -> std::uint32_t {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
        return index == XKB_MOD_INVALID ? 0 : std::uint32_t{1} << index;
    };
    shift_ = maskOf(XKB_MOD_NAME_SHIFT);
    lock_ = maskOf(XKB_MOD_NAME_CAPS);
    numLock_ = maskOf(XKB_MOD_NAME_NUM);
    // AltGr is the right Alt key when the layout makes it its third level's shift; the mask it
    // sets is the one that reaches the third level.
    constexpr Keycode rightAlt = 100 + evdevOffset;
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, rightAlt, 0, 0, &syms) == 1 && syms[0] == XKB_KEY_ISO_Level3_Shift) {
        if (xkb_state* scratch = xkb_state_new(keymap_)) {
            xkb_state_update_key(scratch, rightAlt, XKB_KEY_DOWN);
            levelThree_ = xkb_state_serialize_mods(scratch, XKB_STATE_MODS_DEPRESSED);
            xkb_state_unref(scratch);
            altGrKey_ = rightAlt;
        }
    }
    state_ = xkb_state_new(keymap_);
}

KeyboardLayout::~KeyboardLayout()
{
    if (state_)
        xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
}

char32_t KeyboardLayout::characterAt(Keycode keycode, unsigned group, unsigned level) const
{
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, group, level, &syms) != 1)
        return 0;
    return characterOf(syms[0]);
}

UINT KeyboardLayout::virtualKeyByCharacter(Keycode keycode, unsigned group) const
{
    const char32_t unshifted = characterAt(keycode, group, 0);
    if (unshifted >= U'a' && unshifted <= U'z')
        return static_cast<UINT>(unshifted - U'a' + 'A');
    if (unshifted >= U'A' && unshifted <= U'Z')
        return static_cast<UINT>(unshifted - U'A' + 'A');
    // The digit row is named by its digits, also where they are its second level (AZERTY).
    for (const char32_t character : {unshifted, characterAt(keycode, group, 1)})
        if (character >= U'0' && character <= U'9')
            return static_cast<UINT>(character - U'0' + '0');
    const std::uint16_t position = static_cast<std::uint16_t>(keycode - evdevOffset);
    for (const PunctuationName& name : punctuation)
        if (name.character == unshifted && (name.evdevCode == 0 || name.evdevCode == position))
            return name.virtualKey;
    return 0;
}

KeyIdentity KeyboardLayout::identifyByPosition(Keycode keycode, bool numLock)
{
    KeyIdentity identity;
    const KeyPosition* position =
        keycode >= evdevOffset ? keyPositionOf(static_cast<std::uint16_t>(keycode - evdevOffset)) : nullptr;
    if (!position) {
        identity.virtualKey = unnamedVirtualKey;
        return identity;
    }
    identity.scanCode = position->scanCode;
    identity.extended = position->extended;
    // The keypad's keys are named by the platform's own Num Lock, whatever the host's says.
    identity.virtualKey = numLock && position->numLockVirtualKey ? position->numLockVirtualKey : position->virtualKey;
    return identity;
}

KeyIdentity KeyboardLayout::identify(Keycode keycode, bool numLock, unsigned group) const
{
    KeyIdentity identity = identifyByPosition(keycode, numLock);
    identity.altGr = altGrKey_ && keycode == altGrKey_;
    const KeyPosition* position =
        keycode >= evdevOffset ? keyPositionOf(static_cast<std::uint16_t>(keycode - evdevOffset)) : nullptr;
    if (position && position->numLockVirtualKey)
        return identity;
    if (position && position->followsLayout) {
        if (const UINT byCharacter = virtualKeyByCharacter(keycode, group))
            identity.virtualKey = byCharacter;
        return identity;
    }
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, group, 0, &syms) == 1)
        if (const UINT byKeysym = namedVirtualKey(syms[0]))
            identity.virtualKey = byKeysym;
    return identity;
}

TypedCharacter KeyboardLayout::type(Keycode keycode, const KeyModifiers& modifiers, unsigned group) const
{
    if (modifiers.control && !modifiers.alt) {
        const UINT virtualKey = identify(keycode, modifiers.numLock, group).virtualKey;
        return {controlCharacter(virtualKey, characterAt(keycode, group, 0)), false};
    }
    const bool altGr = modifiers.control && modifiers.alt;
    if (altGr && !levelThree_)
        return {};
    if (!state_)
        return {};
    const std::uint32_t depressed = (modifiers.shift ? shift_ : 0) | (altGr ? levelThree_ : 0);
    const std::uint32_t locked = (modifiers.capsLock ? lock_ : 0) | (modifiers.numLock ? numLock_ : 0);
    xkb_state_update_mask(state_, depressed, 0, locked, 0, 0, group);
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, keycode);
    if (const char32_t accent = accentOf(keysym))
        return {accent, true};
    return {xkb_keysym_to_utf32(keysym), false};
}

Keycode KeyboardLayout::keycodeOfVirtualKey(UINT virtualKey, unsigned group) const
{
    // The keypad gives the editing keys only with Num Lock off: they are the others' first.
    const bool numLock = isKeypadDigitKey(virtualKey);
    const Keycode last = std::min<Keycode>(xkb_keymap_max_keycode(keymap_), 255);
    Keycode keypad = 0;
    for (Keycode keycode = evdevOffset; keycode <= last; ++keycode) {
        if (identify(keycode, numLock, group).virtualKey != virtualKey)
            continue;
        const KeyPosition* position = keyPositionOf(static_cast<std::uint16_t>(keycode - evdevOffset));
        if (numLock || !position || !position->numLockVirtualKey)
            return keycode;
        if (!keypad)
            keypad = keycode;
    }
    return keypad;
}

Keycode KeyboardLayout::keycodeOf(BYTE scanCode, bool extended)
{
    const KeyPosition* position = keyPositionAt(scanCode, extended);
    return position ? position->evdevCode + evdevOffset : 0;
}

}  // namespace platform::host
