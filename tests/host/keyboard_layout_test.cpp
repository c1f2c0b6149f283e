// The keyboard layout over xkb-data's us, de and fr layouts: the platform's name, scan code and
// character of keys by position. The rows are what tests/windows/keyboard_probe.exe received
// under Wine 8 with setxkbmap (tools/record-keys.sh), except where a row says that Wine departs
// from the platform's own layouts.
#include "platform/host/keyboard_layout.h"

#include "support/compiled_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::host::KeyboardLayout;
using platform::host::KeyModifiers;

enum Modifier : unsigned { none = 0, shift = 1, altGr = 2, control = 4, caps = 8 };

KeyModifiers modifiersOf(unsigned held)
{
    KeyModifiers modifiers;
    modifiers.shift = held & shift;
    modifiers.control = held & (altGr | control);
    modifiers.alt = held & altGr;
    modifiers.capsLock = held & caps;
    return modifiers;
}

struct KeyRow {
    const char* layout;
    platform::host::Keycode keycode;  // X keycode: evdev code + 8
    unsigned held;
    UINT virtualKey;
    BYTE scanCode;
    bool extended;
    char32_t character;
    bool dead = false;
};

const KeyRow keyRows[] = {
    // us: the digit row, punctuation by position, Shift, the key beside left Shift (pc105).
    {"us", 10, none, '1', 0x02, false, U'1'},
    {"us", 10, shift, '1', 0x02, false, U'!'},
    {"us", 20, none, VK_OEM_MINUS, 0x0C, false, U'-'},
    {"us", 21, shift, VK_OEM_PLUS, 0x0D, false, U'+'},
    {"us", 34, none, VK_OEM_4, 0x1A, false, U'['},
    {"us", 47, none, VK_OEM_1, 0x27, false, U';'},
    {"us", 48, shift, VK_OEM_7, 0x28, false, U'"'},
    {"us", 49, none, VK_OEM_3, 0x29, false, U'`'},
    {"us", 51, none, VK_OEM_5, 0x2B, false, U'\\'},
    {"us", 61, shift, VK_OEM_2, 0x35, false, U'?'},
    {"us", 94, none, VK_OEM_102, 0x56, false, U'<'},
    {"us", 38, none, 'A', 0x1E, false, U'a'},
    {"us", 38, caps, 'A', 0x1E, false, U'A'},
    {"us", 38, caps | shift, 'A', 0x1E, false, U'a'},
    {"us", 38, control, 'A', 0x1E, false, 0x01},
    {"us", 26, altGr, 'E', 0x12, false, 0},  // no AltGr: Ctrl+Alt types nothing
    {"us", 108, none, VK_RMENU, 0x38, true, 0},
    // de: QWERTZ letters, the digits, and the punctuation by the platform's German layout.
    {"de", 29, none, 'Z', 0x15, false, U'z'},
    {"de", 52, none, 'Y', 0x2C, false, U'y'},
    {"de", 12, shift, '3', 0x04, false, U'§'},
    {"de", 11, altGr, '2', 0x03, false, U'²'},
    {"de", 16, altGr, '7', 0x08, false, U'{'},
    {"de", 26, altGr, 'E', 0x12, false, U'€'},
    {"de", 24, altGr, 'Q', 0x10, false, U'@'},
    {"de", 94, altGr, VK_OEM_102, 0x56, false, U'|'},
    {"de", 58, altGr, 'M', 0x32, false, U'µ'},
    {"de", 61, none, VK_OEM_MINUS, 0x35, false, U'-'},
    {"de", 59, shift, VK_OEM_COMMA, 0x33, false, U';'},
    {"de", 35, none, VK_OEM_PLUS, 0x1B, false, U'+'},
    // Wine names ß, ü and ö VK_OEM_1, VK_OEM_MINUS and VK_OEM_4 with scan codes past 0x5F,
    // and gives the dead keys and # no key-down at all; these rows are the platform's.
    {"de", 20, none, VK_OEM_4, 0x0C, false, U'ß'},
    {"de", 34, none, VK_OEM_1, 0x1A, false, U'ü'},
    {"de", 34, shift, VK_OEM_1, 0x1A, false, U'Ü'},
    {"de", 47, none, VK_OEM_3, 0x27, false, U'ö'},
    {"de", 48, none, VK_OEM_7, 0x28, false, U'ä'},
    {"de", 51, none, VK_OEM_2, 0x2B, false, U'#'},
    {"de", 49, none, VK_OEM_5, 0x29, false, U'^', true},
    {"de", 49, shift, VK_OEM_5, 0x29, false, U'°'},
    {"de", 21, none, VK_OEM_6, 0x0D, false, U'\u00B4', true},
    {"de", 21, shift, VK_OEM_6, 0x0D, false, U'`', true},
    {"de", 108, none, VK_RMENU, 0x38, true, 0},
    // fr: AZERTY letters, the digit row named by its digits on the second level.
    {"fr", 24, none, 'A', 0x10, false, U'a'},
    {"fr", 38, none, 'Q', 0x1E, false, U'q'},
    {"fr", 25, none, 'Z', 0x11, false, U'z'},
    {"fr", 52, none, 'W', 0x2C, false, U'w'},
    {"fr", 47, none, 'M', 0x27, false, U'm'},
    {"fr", 10, none, '1', 0x02, false, U'&'},
    {"fr", 11, none, '2', 0x03, false, U'é'},
    {"fr", 11, shift, '2', 0x03, false, U'2'},
    {"fr", 13, none, '4', 0x05, false, U'\''},
    {"fr", 15, none, '6', 0x07, false, U'-'},
    {"fr", 19, none, '0', 0x0B, false, U'à'},
    {"fr", 19, altGr, '0', 0x0B, false, U'@'},
    {"fr", 20, none, VK_OEM_4, 0x0C, false, U')'},
    {"fr", 20, shift, VK_OEM_4, 0x0C, false, U'°'},
    {"fr", 21, altGr, VK_OEM_PLUS, 0x0D, false, U'}'},
    {"fr", 26, altGr, 'E', 0x12, false, U'€'},
    {"fr", 34, none, VK_OEM_6, 0x1A, false, U'^', true},
    {"fr", 34, shift, VK_OEM_6, 0x1A, false, U'\u00A8', true},
    {"fr", 35, none, VK_OEM_1, 0x1B, false, U'$'},
    {"fr", 51, none, VK_OEM_5, 0x2B, false, U'*'},
    {"fr", 51, shift, VK_OEM_5, 0x2B, false, U'µ'},
    {"fr", 58, none, VK_OEM_COMMA, 0x32, false, U','},
    {"fr", 59, none, VK_OEM_PERIOD, 0x33, false, U';'},
    {"fr", 59, shift, VK_OEM_PERIOD, 0x33, false, U'.'},
    {"fr", 60, none, VK_OEM_2, 0x34, false, U':'},
    {"fr", 61, none, VK_OEM_8, 0x35, false, U'!'},
    {"fr", 61, shift, VK_OEM_8, 0x35, false, U'§'},
    {"fr", 94, none, VK_OEM_102, 0x56, false, U'<'},
    {"fr", 38, control, 'Q', 0x1E, false, 0x11},
    // Wine names ù and ² VK_OEM_MINUS and VK_OEM_3, and gives é..à scan codes past 0x5F.
    {"fr", 48, none, VK_OEM_3, 0x28, false, U'ù'},
    {"fr", 49, none, VK_OEM_7, 0x29, false, U'²'},
    {"fr", 16, none, '7', 0x08, false, U'è'},
    // ru: letters that are no Latin letters are named by their US position.
    {"ru", 38, none, 'A', 0x1E, false, U'ф'},
    {"ru", 24, shift, 'Q', 0x10, false, U'Й'},
};

TEST(KeyboardLayout, NamesEachKeyByItsLayoutAndTypesItsCharacters)
{
    for (const KeyRow& row : keyRows) {
        const KeyboardLayout& keys = compiledLayout(row.layout);
        const auto identity = keys.identify(row.keycode, false);
        const auto typed = keys.type(row.keycode, modifiersOf(row.held));
        const std::string where =
            std::string(row.layout) + " key " + std::to_string(row.keycode) + " held " + std::to_string(row.held);
        EXPECT_EQ(identity.virtualKey, row.virtualKey) << where;
        EXPECT_EQ(identity.scanCode, row.scanCode) << where;
        EXPECT_EQ(identity.extended, row.extended) << where;
        EXPECT_EQ(static_cast<std::uint32_t>(typed.character), static_cast<std::uint32_t>(row.character)) << where;
        EXPECT_EQ(typed.dead, row.dead) << where;
    }
}

TEST(KeyboardLayout, AltGrIsTheRightAltOfLayoutsThatHaveIt)
{
    EXPECT_FALSE(compiledLayout("us").identify(108, false).altGr);
    EXPECT_TRUE(compiledLayout("de").identify(108, false).altGr);
    EXPECT_TRUE(compiledLayout("fr").identify(108, false).altGr);
    EXPECT_FALSE(compiledLayout("de").identify(64, false).altGr);
}

// The keypad by the platform's Num Lock, the keys that share a scan code told apart by the
// extended flag, and keys the platform's keyboards lack still named.
TEST(KeyboardLayout, KeysOutsideTheLayoutAreNamedByPosition)
{
    struct Row {
        platform::host::Keycode keycode;
        bool numLock;
        UINT virtualKey;
        BYTE scanCode;
        bool extended;
    };
    const Row rows[] = {
        {79, false, VK_HOME, 0x47, false},     {79, true, VK_NUMPAD7, 0x47, false},
        {84, false, VK_CLEAR, 0x4C, false},    {84, true, VK_NUMPAD5, 0x4C, false},
        {91, false, VK_DELETE, 0x53, false},   {91, true, VK_DECIMAL, 0x53, false},
        {111, true, VK_UP, 0x48, true},        {104, false, VK_RETURN, 0x1C, true},
        {36, false, VK_RETURN, 0x1C, false},   {106, false, VK_DIVIDE, 0x35, true},
        {77, false, VK_NUMLOCK, 0x45, true},   {127, false, VK_PAUSE, 0x45, false},
        {105, false, VK_RCONTROL, 0x1D, true}, {62, false, VK_RSHIFT, 0x36, false},
        {133, false, VK_LWIN, 0x5B, true},     {123, false, VK_VOLUME_UP, 0x30, true},
        {76, false, VK_F10, 0x44, false},
    };
    for (const char* name : {"us", "de", "fr"})
        for (const Row& row : rows) {
            const auto identity = compiledLayout(name).identify(row.keycode, row.numLock);
            EXPECT_EQ(identity.virtualKey, row.virtualKey) << name << " key " << row.keycode;
            EXPECT_EQ(identity.scanCode, row.scanCode) << name << " key " << row.keycode;
            EXPECT_EQ(identity.extended, row.extended) << name << " key " << row.keycode;
        }
    // A position no platform keyboard has (evdev's KEY_PROG1) keeps a name and no scan code.
    const auto unknown = compiledLayout("us").identify(148 + 8, false);
    EXPECT_EQ(unknown.virtualKey, platform::host::unnamedVirtualKey);
    EXPECT_EQ(unknown.scanCode, 0);
    for (platform::host::Keycode keycode = 8; keycode < 256; ++keycode)
        EXPECT_NE(compiledLayout("fr").identify(keycode, false).virtualKey, 0u) << keycode;
}

TEST(KeyboardLayout, FindsKeysBackFromScanCodesAndVirtualKeys)
{
    using platform::host::KeyboardLayout;
    EXPECT_EQ(KeyboardLayout::keycodeOf(0x1C, false), 36u);
    EXPECT_EQ(KeyboardLayout::keycodeOf(0x1C, true), 104u);
    EXPECT_EQ(KeyboardLayout::keycodeOf(0x45, false), 127u);
    EXPECT_EQ(KeyboardLayout::keycodeOf(0x7F, false), 0u);
    EXPECT_EQ(compiledLayout("fr").keycodeOfVirtualKey('A'), 24u);
    EXPECT_EQ(compiledLayout("de").keycodeOfVirtualKey('Z'), 29u);
    EXPECT_EQ(compiledLayout("de").keycodeOfVirtualKey(VK_OEM_4), 20u);
    EXPECT_EQ(compiledLayout("us").keycodeOfVirtualKey(VK_NUMPAD7), 79u);
    EXPECT_EQ(compiledLayout("us").keycodeOfVirtualKey(VK_LMENU), 64u);
}

// Wine composes ^ e, ´ e, ` e and ¨ e as here, and the accent before a space (but ´ then space
// as an apostrophe); an accent that does not compose is typed before the next character.
TEST(KeyboardLayout, DeadKeysComposeAsThePlatformsLayoutsDo)
{
    using platform::host::composeDeadKey;
    EXPECT_EQ(composeDeadKey(U'^', U'e'), U'ê');
    EXPECT_EQ(composeDeadKey(U'^', U'A'), U'Â');
    EXPECT_EQ(composeDeadKey(U'\u00B4', U'e'), U'é');
    EXPECT_EQ(composeDeadKey(U'`', U'e'), U'è');
    EXPECT_EQ(composeDeadKey(U'\u00A8', U'e'), U'ë');
    EXPECT_EQ(composeDeadKey(U'\u00A8', U'Y'), U'Ÿ');
    EXPECT_EQ(composeDeadKey(U'~', U'n'), U'ñ');
    EXPECT_EQ(composeDeadKey(U'^', U' '), U'^');
    EXPECT_EQ(composeDeadKey(U'\u00B4', U' '), U'\u00B4');
    EXPECT_EQ(composeDeadKey(U'^', U't'), 0u);
    EXPECT_EQ(composeDeadKey(U'^', U'^'), 0u);
}

TEST(KeyboardLayout, CharactersInWindows1252)
{
    using platform::host::toWindows1252;
    EXPECT_EQ(toWindows1252(U'a'), 'a');
    EXPECT_EQ(toWindows1252(U'é'), 0xE9);
    EXPECT_EQ(toWindows1252(U'€'), 0x80);
    EXPECT_EQ(toWindows1252(U'Ÿ'), 0x9F);
    EXPECT_EQ(toWindows1252(U'\u0101'), -1);  // ā
    EXPECT_EQ(toWindows1252(U'\u0080'), -1);
}

}  // namespace
