// The layout's names for its keys and the characters they type, from its table. Keys that do
// not type are named by position; keys that type are named as the platform's layouts name
// them: letters by their letter, the digit row by its digits, punctuation by its character,
// and any other key by its US position, so that no key goes without a name.
#include "platform/host/keyboard_layout.h"
#include "platform/host/key_positions.h"

#include <algorithm>

namespace platform::host {
namespace {

constexpr Keycode evdevOffset = 8;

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

UINT virtualKeyByCharacter(const KeyTable::Key& key, Keycode keycode)
{
    const char32_t unshifted = key.levels[0];
    if (unshifted >= U'a' && unshifted <= U'z')
        return static_cast<UINT>(unshifted - U'a' + 'A');
    if (unshifted >= U'A' && unshifted <= U'Z')
        return static_cast<UINT>(unshifted - U'A' + 'A');
    // The digit row is named by its digits, also where they are its second level (AZERTY).
    for (const char32_t character : key.levels)
        if (character >= U'0' && character <= U'9')
            return static_cast<UINT>(character - U'0' + '0');
    const std::uint16_t position = static_cast<std::uint16_t>(keycode - evdevOffset);
    for (const PunctuationName& name : punctuation)
        if (name.character == unshifted && (name.evdevCode == 0 || name.evdevCode == position))
            return name.virtualKey;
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

std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromTable(KeyTable table)
{
    if (table.groups.empty())
        return nullptr;
    return std::shared_ptr<const KeyboardLayout>(new KeyboardLayout(std::move(table)));
}

// A group beyond the layout's wraps around, as xkb wraps it.
const KeyTable::Key& KeyboardLayout::keyAt(Keycode keycode, unsigned group) const
{
    static const KeyTable::Key none;
    const auto& keys = table_.groups[group % table_.groups.size()];
    return keycode < keys.size() ? keys[keycode] : none;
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
    identity.altGr = table_.altGrKey && keycode == table_.altGrKey;
    const KeyPosition* position =
        keycode >= evdevOffset ? keyPositionOf(static_cast<std::uint16_t>(keycode - evdevOffset)) : nullptr;
    if (position && position->numLockVirtualKey)
        return identity;
    const KeyTable::Key& key = keyAt(keycode, group);
    if (position && position->followsLayout) {
        if (const UINT byCharacter = virtualKeyByCharacter(key, keycode))
            identity.virtualKey = byCharacter;
        return identity;
    }
    if (key.namedVirtualKey)
        identity.virtualKey = key.namedVirtualKey;
    return identity;
}

TypedCharacter KeyboardLayout::type(Keycode keycode, const KeyModifiers& modifiers, unsigned group) const
{
    const KeyTable::Key& key = keyAt(keycode, group);
    if (modifiers.control && !modifiers.alt) {
        const UINT virtualKey = identify(keycode, modifiers.numLock, group).virtualKey;
        return {controlCharacter(virtualKey, key.levels[0]), false};
    }
    const bool altGr = modifiers.control && modifiers.alt;
    const unsigned state = (modifiers.shift ? tableShift : 0) | (altGr ? tableAltGr : 0) |
                           (modifiers.capsLock ? tableCapsLock : 0) | (modifiers.numLock ? tableNumLock : 0);
    const char32_t typed = key.typed[state];
    return {typed & ~KeyTable::deadBit, (typed & KeyTable::deadBit) != 0};
}

Keycode KeyboardLayout::keycodeOfVirtualKey(UINT virtualKey, unsigned group) const
{
    // The keypad gives the editing keys only with Num Lock off: they are the others' first.
    const bool numLock = isKeypadDigitKey(virtualKey);
    const Keycode end = std::min<Keycode>(static_cast<Keycode>(table_.groups[0].size()), 256);
    Keycode keypad = 0;
    for (Keycode keycode = evdevOffset; keycode < end; ++keycode) {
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
