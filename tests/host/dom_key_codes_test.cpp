// The page's keys as the program meets them: a DOM KeyboardEvent.code is a place on the
// keyboard, and through the shared layout it gets the virtual key, scan code and character
// that the platform's us, de and fr layouts give the key at that place.
#include "platform/host/keyboard_layout.h"
#include "platform/web/dom_key_codes.h"

#include "support/compiled_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::web::keycodeOfDomCode;

// One key at one place under one layout, with the answers expected of both identify and type. A
// character of 0 means that the key types nothing, as for arrows and modifiers, while Escape and
// Enter do type control characters (0x1B and a carriage return).
struct DomKeyRow {
    const char* layout;
    const char* code;
    UINT virtualKey;
    BYTE scanCode;
    // Tells apart keys that share a scan code: Enter and NumpadEnter are both VK_RETURN with 0x1C,
    // and only this flag differs.
    bool extended;
    char32_t character;  // typed without modifiers
    // Defaults to false so that only a layout whose right Alt is AltGr has to say so: AltRight is
    // VK_RMENU with 0x38 extended in both us and de, but only the de row sets this.
    bool altGr = false;
};

// clang-format off
const DomKeyRow domKeyRows[] = {
    {"us", "KeyA", 'A', 0x1E, false, U'a'},
    {"us", "Digit1", '1', 0x02, false, U'1'},
    {"us", "Quote", VK_OEM_7, 0x28, false, U'\''},
    {"us", "Space", VK_SPACE, 0x39, false, U' '},
    {"us", "Escape", VK_ESCAPE, 0x01, false, 0x1B},
    {"us", "Enter", VK_RETURN, 0x1C, false, U'\r'},
    {"us", "NumpadEnter", VK_RETURN, 0x1C, true, U'\r'},
    {"us", "ArrowUp", VK_UP, 0x48, true, 0},
    {"us", "ArrowDown", VK_DOWN, 0x50, true, 0},
    {"us", "Numpad7", VK_HOME, 0x47, false, 0},
    {"us", "F11", VK_F11, 0x57, false, 0},
    {"us", "ShiftRight", VK_RSHIFT, 0x36, false, 0},
    {"us", "ControlRight", VK_RCONTROL, 0x1D, true, 0},
    {"us", "AltLeft", VK_LMENU, 0x38, false, 0},
    {"us", "AltRight", VK_RMENU, 0x38, true, 0},
    {"de", "KeyY", 'Z', 0x15, false, U'z'},
    {"de", "KeyZ", 'Y', 0x2C, false, U'y'},
    {"de", "Semicolon", VK_OEM_3, 0x27, false, U'ö'},
    {"de", "IntlBackslash", VK_OEM_102, 0x56, false, U'<'},
    {"de", "AltRight", VK_RMENU, 0x38, true, 0, true},
    {"fr", "KeyQ", 'A', 0x10, false, U'a'},
    {"fr", "KeyA", 'Q', 0x1E, false, U'q'},
    {"fr", "Semicolon", 'M', 0x27, false, U'm'},
    {"fr", "Digit1", '1', 0x02, false, U'&'},
};
// clang-format on

class DomKeys : public ::testing::TestWithParam<DomKeyRow> {};

TEST_P(DomKeys, AreTheKeyAtTheirPlaceInTheLayout)
{
    const DomKeyRow& row = GetParam();
    const platform::host::Keycode keycode = keycodeOfDomCode(row.code);
    // Keycode 0 is the answer for a code that is no key, so the test stops here rather than
    // compare the identity of no key with the row.
    ASSERT_NE(keycode, 0u);
    // Num Lock is off, which is why the Numpad7 row expects VK_HOME and no character instead of a
    // digit.
    const platform::host::KeyIdentity identity = compiledLayout(row.layout).identify(keycode, false);
    EXPECT_EQ(identity.virtualKey, row.virtualKey);
    EXPECT_EQ(identity.scanCode, row.scanCode);
    EXPECT_EQ(identity.extended, row.extended);
    EXPECT_EQ(identity.altGr, row.altGr);
    EXPECT_EQ(compiledLayout(row.layout).type(keycode, {}).character, row.character);
}

INSTANTIATE_TEST_SUITE_P(UsDeFr, DomKeys, ::testing::ValuesIn(domKeyRows),
                         [](const ::testing::TestParamInfo<DomKeyRow>& info) {
                             // Gives names such as us_KeyA or de_AltRight. GoogleTest needs them
                             // unique and made of letters, digits and underscores, so a layout and
                             // code pair may stand in the table only once.
                             return std::string(info.param.layout) + "_" + info.param.code;
                         });

TEST(DomKeyCodes, ThatNoPcKeyboardHasAreNoKey)
{
    // The match is exact: "keya" differs from a real code only in case and "KeyA " only by a
    // trailing space, and both must give 0, as must the empty string.
    for (const char* code : {"", "Fn", "FnLock", "keya", "KeyA ", "Unidentified"})
        EXPECT_EQ(keycodeOfDomCode(code), 0u) << code;
}

}  // namespace
