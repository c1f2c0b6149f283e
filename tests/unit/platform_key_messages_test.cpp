// Key messages by layout: keys pressed by position (X keycodes, evdev code + 8) under xkb-data's
// us, de and fr layouts (and ru's letters), and the key and character messages a window
// receives, with their virtual keys, scan codes, flags and Windows-1252 characters. The rows are what
// tests/windows/keyboard_probe.exe received under Wine 8 with setxkbmap (tools/record-keys.sh)
// where Wine does as the platform's layouts do; a row says where it does not.
#include "sim/sim.h"
#include "support/sequence_table.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Plays key presses by position into the simulated platform and compares the messages a window
// gets with a table. One parameterised test runs for each row of keyCases: the fixture makes a new
// window whose procedure writes what it receives into the shared log seen, then the test sets the
// row's layout, feeds the presses, pumps the queue and compares the log with the expected rows.
// Small helpers nest and join presses so that a row reads as a chord. The log is global because a
// window procedure is a plain function that cannot reach the fixture; SetUp therefore renews it
// for each row.
MessageLog seen;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.received(window, message, wParam, lParam);
    return seen.defaultProcessing(window, message, wParam, lParam);
}

struct Press {
    // For example 26 is evdev code 18, which is 0x12, the scan code in the E rows. The extended
    // keys do not follow this sum: 111 is evdev code 103, but its rows have scan code 0x48 with
    // the extended bit.
    std::uint32_t keycode;
    bool down;
};

// One test. expected lists, in order, what SetUp's filter lets into the log. The layout also
// begins the test's name in caseName, so it must keep to letters, digits and underscores.
struct KeyCase {
    const char* layout;
    const char* what;
    std::vector<Press> presses;
    std::vector<MessageRow> expected;
};

// Keycodes of the rows.
constexpr std::uint32_t leftControl = 37, leftAlt = 64, leftShift = 50, rightAlt = 108, numLock = 77;

std::vector<Press> tap(std::uint32_t keycode)
{
    return {{keycode, true}, {keycode, false}};
}
// Holds the modifier around the inner presses, so nested calls release in reverse order:
// with(leftControl, with(leftAlt, tap(26))) gives 37 down, 64 down, 26 down, 26 up, 64 up, 37 up.
// The Ctrl+Alt rows expect Alt to go up before Ctrl.
std::vector<Press> with(std::uint32_t modifier, std::vector<Press> inner)
{
    inner.insert(inner.begin(), {modifier, true});
    inner.push_back({modifier, false});
    return inner;
}
std::vector<Press> then(std::vector<Press> first, const std::vector<Press>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A row with these flags is a message taken from the queue, compared by both its wParam (virtual
// key or character) and its lParam (scan code and flags).
constexpr unsigned key = posted | wparam | lparam;
// Key-up values have bit 31 set, which is more than a signed 32-bit number holds. Where LPARAM has
// 64 bits, 0xC01E0001 passed through DWORD stays positive, with a zero upper half.
LPARAM up(DWORD bits)
{
    return static_cast<LPARAM>(bits);
}

// The platform's AltGr: its own left Ctrl first, then the right Alt, keys (not system keys)
// with the Alt bit; the left Ctrl is released first. Wine names AltGr 0xE4 with scan code 0x68.
std::vector<MessageRow> altGrAround(std::vector<MessageRow> inner)
{
    // Ctrl goes down before Alt, so its lParam has no Alt bit yet. The right Alt has that bit
    // (0x20) and the extended bit (0x01) in its top byte, hence 0x21380001.
    inner.insert(inner.begin(),
                 {{'A', WM_KEYDOWN, key, VK_CONTROL, 0x001D0001}, {'A', WM_KEYDOWN, key, VK_MENU, 0x21380001}});
    // Ctrl goes up while Alt is still held, so the Alt bit stays: 0xC0 + 0x20 = 0xE0. When Alt
    // itself goes up only the extended bit is left, 0xC1. With an empty inner, a lone AltGr gives
    // just these four rows.
    inner.push_back({'A', WM_KEYUP, key, VK_CONTROL, up(0xE01D0001)});
    inner.push_back({'A', WM_KEYUP, key, VK_MENU, up(0xC1380001)});
    return inner;
}

// In an lParam the low word is the repeat count, 1 throughout this table, and the byte above it
// the scan code. The top byte adds 0x01 for an extended key, 0x20 while Alt is down and 0xC0 on
// release. So 0xE0120001 is E, scan code 0x12, released under Alt. A character message carries the
// lParam of the key-down that made it and comes before that key's release, which is why an accent
// that does not compose arrives with the T key's 0x00140001.
const KeyCase keyCases[] = {
    {"us",
     "Shift+2 types @",
     with(leftShift, tap(11)),
     {{'A', WM_KEYDOWN, key, VK_SHIFT, 0x002A0001},
      {'A', WM_KEYDOWN, key, '2', 0x00030001},
      {'A', WM_CHAR, key, '@', 0x00030001},
      {'A', WM_KEYUP, key, '2', up(0xC0030001)},
      {'A', WM_KEYUP, key, VK_SHIFT, up(0xC02A0001)}}},
    {"us",
     "Ctrl+Alt+E: keys with the Alt bit, no character",
     with(leftControl, with(leftAlt, tap(26))),
     {{'A', WM_KEYDOWN, key, VK_CONTROL, 0x001D0001},
      {'A', WM_KEYDOWN, key, VK_MENU, 0x20380001},
      {'A', WM_KEYDOWN, key, 'E', 0x20120001},
      {'A', WM_KEYUP, key, 'E', up(0xE0120001)},
      {'A', WM_KEYUP, key, VK_MENU, up(0xC0380001)},
      {'A', WM_KEYUP, key, VK_CONTROL, up(0xC01D0001)}}},
    {"us",
     "Ctrl+A types 0x01",
     with(leftControl, tap(38)),
     {{'A', WM_KEYDOWN, key, VK_CONTROL, 0x001D0001},
      {'A', WM_KEYDOWN, key, 'A', 0x001E0001},
      {'A', WM_CHAR, key, 0x01, 0x001E0001},
      {'A', WM_KEYUP, key, 'A', up(0xC01E0001)},
      {'A', WM_KEYUP, key, VK_CONTROL, up(0xC01D0001)}}},
    {"us",
     "the keypad without Num Lock: editing keys, not extended; keypad 5 is VK_CLEAR",
     then(then(tap(79), tap(84)), tap(80)),
     {{'A', WM_KEYDOWN, key, VK_HOME, 0x00470001},
      {'A', WM_KEYUP, key, VK_HOME, up(0xC0470001)},
      {'A', WM_KEYDOWN, key, VK_CLEAR, 0x004C0001},
      {'A', WM_KEYUP, key, VK_CLEAR, up(0xC04C0001)},
      {'A', WM_KEYDOWN, key, VK_UP, 0x00480001},
      {'A', WM_KEYUP, key, VK_UP, up(0xC0480001)}}},
    {"us",
     "Num Lock and keypad Enter are extended; with Num Lock the keypad types digits",
     then(then(then(tap(numLock), tap(79)), tap(104)), tap(numLock)),
     {{'A', WM_KEYDOWN, key, VK_NUMLOCK, 0x01450001},
      {'A', WM_KEYUP, key, VK_NUMLOCK, up(0xC1450001)},
      {'A', WM_KEYDOWN, key, VK_NUMPAD7, 0x00470001},
      {'A', WM_CHAR, key, '7', 0x00470001},
      {'A', WM_KEYUP, key, VK_NUMPAD7, up(0xC0470001)},
      {'A', WM_KEYDOWN, key, VK_RETURN, 0x011C0001},
      {'A', WM_CHAR, key, '\r', 0x011C0001},
      {'A', WM_KEYUP, key, VK_RETURN, up(0xC11C0001)},
      {'A', WM_KEYDOWN, key, VK_NUMLOCK, 0x01450001},
      {'A', WM_KEYUP, key, VK_NUMLOCK, up(0xC1450001)}}},
    {"us",
     "the arrows are extended",
     tap(111),
     {{'A', WM_KEYDOWN, key, VK_UP, 0x01480001}, {'A', WM_KEYUP, key, VK_UP, up(0xC1480001)}}},

    {"de", "AltGr+E types the euro sign and opens no menu", with(rightAlt, tap(26)),
     altGrAround({{'A', WM_KEYDOWN, key, 'E', 0x20120001},
                  {'A', WM_CHAR, key, 0x80, 0x20120001},
                  {'A', WM_KEYUP, key, 'E', up(0xE0120001)}})},
    {"de", "AltGr alone opens no menu", tap(rightAlt), altGrAround({})},
    {"de",
     "Ctrl+Alt is AltGr: Ctrl+Alt+Q types @",
     with(leftControl, with(leftAlt, tap(24))),
     {{'A', WM_KEYDOWN, key, VK_CONTROL, 0x001D0001},
      {'A', WM_KEYDOWN, key, VK_MENU, 0x20380001},
      {'A', WM_KEYDOWN, key, 'Q', 0x20100001},
      {'A', WM_CHAR, key, '@', 0x20100001},
      {'A', WM_KEYUP, key, 'Q', up(0xE0100001)},
      {'A', WM_KEYUP, key, VK_MENU, up(0xC0380001)},
      {'A', WM_KEYUP, key, VK_CONTROL, up(0xC01D0001)}}},
    // Wine names ß VK_OEM_1 with scan code 0x60.
    {"de",
     "ß is VK_OEM_4",
     tap(20),
     {{'A', WM_KEYDOWN, key, VK_OEM_4, 0x000C0001},
      {'A', WM_CHAR, key, 0xDF, 0x000C0001},
      {'A', WM_KEYUP, key, VK_OEM_4, up(0xC00C0001)}}},
    // Wine composes the dead keys, but gives them no key-down and the next key as VK 0xFC; and it
    // types nothing for an accent that does not compose, where the platform types both.
    {"de",
     "dead ^ then e types ê",
     then(tap(49), tap(26)),
     {{'A', WM_KEYDOWN, key, VK_OEM_5, 0x00290001},
      {'A', WM_DEADCHAR, key, '^', 0x00290001},
      {'A', WM_KEYUP, key, VK_OEM_5, up(0xC0290001)},
      {'A', WM_KEYDOWN, key, 'E', 0x00120001},
      {'A', WM_CHAR, key, 0xEA, 0x00120001},
      {'A', WM_KEYUP, key, 'E', up(0xC0120001)}}},
    {"de",
     "dead ´ then Space types the accent",
     then(tap(21), tap(65)),
     {{'A', WM_KEYDOWN, key, VK_OEM_6, 0x000D0001},
      {'A', WM_DEADCHAR, key, 0xB4, 0x000D0001},
      {'A', WM_KEYUP, key, VK_OEM_6, up(0xC00D0001)},
      {'A', WM_KEYDOWN, key, VK_SPACE, 0x00390001},
      {'A', WM_CHAR, key, 0xB4, 0x00390001},
      {'A', WM_KEYUP, key, VK_SPACE, up(0xC0390001)}}},
    {"de",
     "dead ^ then t types both",
     then(tap(49), tap(28)),
     {{'A', WM_KEYDOWN, key, VK_OEM_5, 0x00290001},
      {'A', WM_DEADCHAR, key, '^', 0x00290001},
      {'A', WM_KEYUP, key, VK_OEM_5, up(0xC0290001)},
      {'A', WM_KEYDOWN, key, 'T', 0x00140001},
      {'A', WM_CHAR, key, '^', 0x00140001},
      {'A', WM_CHAR, key, 't', 0x00140001},
      {'A', WM_KEYUP, key, 'T', up(0xC0140001)}}},

    {"fr",
     "the digit row is named by its digits and types its first level",
     then(tap(11), with(leftShift, tap(11))),
     {{'A', WM_KEYDOWN, key, '2', 0x00030001},
      {'A', WM_CHAR, key, 0xE9, 0x00030001},
      {'A', WM_KEYUP, key, '2', up(0xC0030001)},
      {'A', WM_KEYDOWN, key, VK_SHIFT, 0x002A0001},
      {'A', WM_KEYDOWN, key, '2', 0x00030001},
      {'A', WM_CHAR, key, '2', 0x00030001},
      {'A', WM_KEYUP, key, '2', up(0xC0030001)},
      {'A', WM_KEYUP, key, VK_SHIFT, up(0xC02A0001)}}},
    {"fr", "AltGr+à types @", with(rightAlt, tap(19)),
     altGrAround({{'A', WM_KEYDOWN, key, '0', 0x200B0001},
                  {'A', WM_CHAR, key, '@', 0x200B0001},
                  {'A', WM_KEYUP, key, '0', up(0xE00B0001)}})},
    {"fr",
     "Ctrl with the key at Q's place of QWERTY is Ctrl+Q",
     with(leftControl, tap(38)),
     {{'A', WM_KEYDOWN, key, VK_CONTROL, 0x001D0001},
      {'A', WM_KEYDOWN, key, 'Q', 0x001E0001},
      {'A', WM_CHAR, key, 0x11, 0x001E0001},
      {'A', WM_KEYUP, key, 'Q', up(0xC01E0001)},
      {'A', WM_KEYUP, key, VK_CONTROL, up(0xC01D0001)}}},
    {"fr",
     "dead ¨ (Shift+^) then e types ë",
     then(with(leftShift, tap(34)), tap(26)),
     {{'A', WM_KEYDOWN, key, VK_SHIFT, 0x002A0001},
      {'A', WM_KEYDOWN, key, VK_OEM_6, 0x001A0001},
      {'A', WM_DEADCHAR, key, 0xA8, 0x001A0001},
      {'A', WM_KEYUP, key, VK_OEM_6, up(0xC01A0001)},
      {'A', WM_KEYUP, key, VK_SHIFT, up(0xC02A0001)},
      {'A', WM_KEYDOWN, key, 'E', 0x00120001},
      {'A', WM_CHAR, key, 0xEB, 0x00120001},
      {'A', WM_KEYUP, key, 'E', up(0xC0120001)}}},
    // Wine names ù VK_OEM_MINUS with scan code 0x64.
    {"fr",
     "ù is VK_OEM_3",
     tap(48),
     {{'A', WM_KEYDOWN, key, VK_OEM_3, 0x00280001},
      {'A', WM_CHAR, key, 0xF9, 0x00280001},
      {'A', WM_KEYUP, key, VK_OEM_3, up(0xC0280001)}}},
    {"ru",
     "a letter outside Windows-1252 is typed as ?",
     tap(38),
     {{'A', WM_KEYDOWN, key, 'A', 0x001E0001},
      {'A', WM_CHAR, key, '?', 0x001E0001},
      {'A', WM_KEYUP, key, 'A', up(0xC01E0001)}}},
};

class PlatformKeyMessages : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        // The reset has to come before the registration, which fails while the class of an earlier
        // row is still registered.
        sim::reset();
        seen = MessageLog{};
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = "KeyRecorder";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        // WS_SYSMENU gives the window a menu that a system key could open; without one, the rows
        // that say no menu opens would prove little.
        constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        window = CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, "KeyRecorder", "A", style, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        seen.name(window, 'A');
        // The system key and menu messages are logged although no row expects them, so that an
        // AltGr that opened a menu, or a key sent as a system key, leaves an entry in the log.
        seen.logOnly({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR, WM_SYSCHAR, WM_DEADCHAR,
                      WM_SYSDEADCHAR, WM_SYSCOMMAND, WM_ENTERMENULOOP});
        ShowWindow(window, SW_SHOWDEFAULT);
        seen.pump();
        seen.clear();
    }
    void TearDown() override { sim::reset(); }

    HWND window = nullptr;
};

TEST_P(PlatformKeyMessages, AsThePlatformsLayoutGivesThem)
{
    const KeyCase& row = GetParam();
    ASSERT_TRUE(sim::setKeyboardLayout(row.layout)) << "xkb-data has no layout " << row.layout;
    // All presses go in before the pump takes the first message. By then every key is up again, so
    // modifiers must be applied in message order: Shift+2 has to give @ although Shift was
    // released before the pump began.
    for (const Press& press : row.presses)
        press.down ? sim::keyAtDown(press.keycode) : sim::keyAtUp(press.keycode);
    seen.pump();
    expectSequence(seen, row.expected, (std::string(row.layout) + ": " + row.what).c_str());
}

// GoogleTest accepts only letters, digits and underscores in a name, and what has spaces and
// signs. The index counts through the whole table and keeps names unique: us_0 to us_5, then de_6.
// A row put in the middle renumbers those after it.
std::string caseName(const ::testing::TestParamInfo<KeyCase>& info)
{
    std::string name = std::string(info.param.layout) + "_" + std::to_string(info.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlatformKeyMessages, ::testing::ValuesIn(keyCases), caseName);

}  // namespace
