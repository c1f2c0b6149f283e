// A layout's table as the browser build carries it: written to bytes and read back, it answers
// every key in every state as the layout that xkb compiled; a damaged file reads as no table.
#include "platform/host/keyboard_layout.h"

#include "support/compiled_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::host::KeyboardLayout;
using platform::host::KeyModifiers;
using platform::host::keyTableBytes;
using platform::host::readKeyTable;

// The parameter is the name of the layout to compile.
class KeyTableRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(KeyTableRoundTrip, AnswersEveryKeyAsTheCompiledLayout)
{
    const KeyboardLayout& compiled = compiledLayout(GetParam());
    // Goes through the bytes rather than handing the table over directly, so that writer and
    // reader are tested together; a table that cannot be read back ends the test before it is
    // dereferenced.
    const auto table = readKeyTable(keyTableBytes(compiled.table()));
    ASSERT_TRUE(table);
    const auto read = KeyboardLayout::fromTable(*table);
    ASSERT_TRUE(read);
    // Runs from 0 to 299, past both ends of X's keycodes (8 to 255), so that both layouts must
    // also agree on keycodes that are no key.
    for (platform::host::Keycode keycode = 0; keycode < 300; ++keycode) {
        for (const bool numLock : {false, true}) {
            const auto expected = compiled.identify(keycode, numLock);
            const auto actual = read->identify(keycode, numLock);
            EXPECT_EQ(actual.virtualKey, expected.virtualKey) << keycode;
            EXPECT_EQ(actual.scanCode, expected.scanCode) << keycode;
            EXPECT_EQ(actual.altGr, expected.altGr) << keycode;
        }
        // Five modifier flags make 32 combinations, one bit for each flag in the order
        // KeyModifiers declares them: held 5 is binary 00101 and sets the first and the third.
        for (unsigned held = 0; held < 32; ++held) {
            const KeyModifiers modifiers{(held & 1) != 0, (held & 2) != 0, (held & 4) != 0, (held & 8) != 0,
                                         (held & 16) != 0};
            const auto expected = compiled.type(keycode, modifiers);
            const auto actual = read->type(keycode, modifiers);
            EXPECT_EQ(actual.character, expected.character) << keycode << " held " << held;
            EXPECT_EQ(actual.dead, expected.dead) << keycode << " held " << held;
        }
    }
    // The way back, from virtual key to keycode, must survive as well; 0 is left out because it
    // names no key.
    for (UINT virtualKey = 1; virtualKey < 256; ++virtualKey)
        EXPECT_EQ(read->keycodeOfVirtualKey(virtualKey), compiled.keycodeOfVirtualKey(virtualKey)) << virtualKey;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyTableRoundTrip, testing::Values("us", "de", "fr"));

TEST(KeyTableFile, ADamagedFileReadsAsNoTable)
{
    const std::string bytes = keyTableBytes(compiledLayout("de").table());
    // Returns a copy with one 32-bit word overwritten, lowest byte first: 0x10001 is stored as 01
    // 00 01 00. The length stays the same, so such a file can only be refused for the word's
    // value.
    const auto withWord = [&](std::size_t offset, std::uint32_t word) {
        std::string changed = bytes;
        for (int index = 0; index < 4; ++index)
            changed[offset + index] = static_cast<char>((word >> (8 * index)) & 0xFF);
        return changed;
    };
    // Byte offsets of words in the file, which the format's four-letter mark opens. They must
    // follow keyTableBytes: if the format moves a field, these cases would damage something else.
    constexpr std::size_t groupsAt = 8, keycodesAt = 12, firstCountAt = 16, firstKeycodeAt = 20;
    const struct {
        const char* damage;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"another format", "LKT2" + bytes.substr(4)},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"a byte more", bytes + '\0'},
        {"no group", withWord(groupsAt, 0)},
        {"more groups than xkb has", withWord(groupsAt, 5)},
        {"a key past the keycodes", withWord(firstKeycodeAt, 0xFFFF)},
        {"more keys than keycodes", withWord(firstCountAt, 0x10001)},
        {"an absurd keycode count", withWord(keycodesAt, 0xFFFFFFFF)},
    };
    // The undamaged bytes must read first; otherwise a reader that refused everything would pass
    // all the cases below.
    ASSERT_TRUE(readKeyTable(bytes));
    for (const auto& file : damaged)
        EXPECT_FALSE(readKeyTable(file.bytes)) << file.damage;
}

}  // namespace
