// Keys on the x11 driver, in this process, under each layout that setxkbmap gives the X server
// while the window is open: the driver reads the server's layout again, and keys pressed by
// position reach the window with that layout's virtual keys, scan codes and characters. And
// held keys repeat as on the platform, the modifiers too.
#include <gtest/gtest.h>

#include "win32.h"
#include "x11_harness.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each row sets a layout, presses X keycodes through the X server and compares the messages that
// come back with an expected list. pumpFor drives the message loop, DispatchMessageA calls
// recordKeys, and recordKeys appends key messages to the shared list that the test clears before
// the presses. Everything runs on one thread, so nothing is recorded unless the test pumps.
// Comparison is exact in content and order, so an extra or missing message fails the row.
struct Message {
    UINT message;
    WPARAM wParam;
    DWORD lParam;
    bool operator==(const Message& other) const
    {
        return message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

std::vector<Message> received;

LRESULT CALLBACK recordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range takes in key down, key up, character and dead-character messages with their WM_SYS
    // forms. Narrowing lParam to 32 bits lets releases, which have bit 31 set, equal the table's
    // constants.
    if (message >= WM_KEYFIRST && message <= WM_SYSDEADCHAR)
        received.push_back({message, wParam, static_cast<DWORD>(lParam)});
    // The keyboard menu would wait for keys inside this call; these rows open none.
    if (message == WM_SYSCOMMAND)
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Takes, translates and dispatches what arrives for a while.
void pumpFor(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    MSG message{};
    while (std::chrono::steady_clock::now() < end) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Posts the WM_CHAR for a key press, which a later PeekMessageA picks up; without it
            // the character entries would never arrive.
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The condition is never true, so this is a 20 ms pause that keeps the loop from spinning.
        harness::waitUntil([] { return false; }, 0.02);
    }
}

bool setLayout(const std::string& layout)
{
    return std::system(("setxkbmap -model pc105 -layout " + layout).c_str()) == 0;
}

std::string listed(const std::vector<Message>& messages)
{
    std::string text;
    // The longest line takes 57 characters and the terminator, with a 16-digit wParam.
    char line[64];
    for (const Message& entry : messages) {
        std::snprintf(line, sizeof line, "  0x%04x wParam=0x%llx lParam=0x%08lx\n", entry.message,
                      static_cast<unsigned long long>(entry.wParam), static_cast<unsigned long>(entry.lParam));
        text += line;
    }
    return text;
}

struct Press {
    unsigned keycode;  // X keycode: evdev code + 8
    bool down;
};

struct LayoutRow {
    const char* layout;
    std::vector<Press> presses;
    std::vector<Message> expected;
};

constexpr unsigned leftShift = 50, rightAlt = 108;

// The other tests on this display press keys by keysym with the US layout.
struct UsLayoutAfterwards {
    // Also runs when a failed ASSERT leaves the test early.
    ~UsLayoutAfterwards() { setLayout("us"); }
};

// A shown window that records the keys it receives, and has the focus.
class KeysOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordKeys;
        windowClass.lpszClassName = "KeyboardLayouts";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        window = CreateWindowExA(0, "KeyboardLayouts", "Keyboard layouts", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        pumpFor(0.5);
        ASSERT_EQ(GetFocus(), window);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        UnregisterClassA("KeyboardLayouts", nullptr);
    }

    harness::XDisplay x;
    HWND window = nullptr;
};

TEST_F(KeysOnX, EachLayoutSetWhileTheWindowIsOpenNamesAndTypesTheKeys)
{
    const UsLayoutAfterwards restore;

    const LayoutRow rows[] = {
        {"de",
         {{20, true}, {20, false}, {rightAlt, true}, {26, true}, {26, false}, {rightAlt, false}},
         {{WM_KEYDOWN, VK_OEM_4, 0x000C0001},
          {WM_CHAR, 0xDF, 0x000C0001},
          {WM_KEYUP, VK_OEM_4, 0xC00C0001},
          {WM_KEYDOWN, VK_CONTROL, 0x001D0001},
          {WM_KEYDOWN, VK_MENU, 0x21380001},
          {WM_KEYDOWN, 'E', 0x20120001},
          {WM_CHAR, 0x80, 0x20120001},
          {WM_KEYUP, 'E', 0xE0120001},
          {WM_KEYUP, VK_CONTROL, 0xE01D0001},
          {WM_KEYUP, VK_MENU, 0xC1380001}}},
        {"fr",
         {{11, true}, {11, false}, {24, true}, {24, false}},
         {{WM_KEYDOWN, '2', 0x00030001},
          {WM_CHAR, 0xE9, 0x00030001},
          {WM_KEYUP, '2', 0xC0030001},
          {WM_KEYDOWN, 'A', 0x00100001},
          {WM_CHAR, 'a', 0x00100001},
          {WM_KEYUP, 'A', 0xC0100001}}},
        {"us",
         {{leftShift, true}, {11, true}, {11, false}, {leftShift, false}, {rightAlt, true}, {rightAlt, false}},
         {{WM_KEYDOWN, VK_SHIFT, 0x002A0001},
          {WM_KEYDOWN, '2', 0x00030001},
          {WM_CHAR, '@', 0x00030001},
          {WM_KEYUP, '2', 0xC0030001},
          {WM_KEYUP, VK_SHIFT, 0xC02A0001},
          {WM_SYSKEYDOWN, VK_MENU, 0x21380001},
          {WM_SYSKEYUP, VK_MENU, 0xC1380001}}},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.layout);
        ASSERT_TRUE(setLayout(row.layout)) << "setxkbmap cannot set " << row.layout;
        pumpFor(0.5);
        received.clear();
        for (const Press& press : row.presses)
            x.keyAt(press.keycode, press.down);
        pumpFor(0.3);
        EXPECT_EQ(received, row.expected) << "received:\n" << listed(received) << "expected:\n" << listed(row.expected);
    }
}

// The key-downs of one key among the messages received.
std::vector<DWORD> downsOf(UINT message, WPARAM virtualKey)
{
    std::vector<DWORD> downs;
    for (const Message& entry : received)
        if (entry.message == message && entry.wParam == virtualKey)
            downs.push_back(entry.lParam);
    return downs;
}

constexpr DWORD repeatBit = 0x40000000;

// The server repeats the letter and no modifier; the driver repeats those at its rate.
TEST_F(KeysOnX, EveryHeldKeyRepeatsItsKeyDownTheModifiersToo)
{
    struct Held {
        unsigned keycode;
        UINT message;
        WPARAM virtualKey;
        DWORD bits;
    };
    const Held keys[] = {{leftShift, WM_KEYDOWN, VK_SHIFT, 0x002A0001},
                         {37, WM_KEYDOWN, VK_CONTROL, 0x001D0001},
                         {64, WM_SYSKEYDOWN, VK_MENU, 0x20380001},
                         {38, WM_KEYDOWN, 'A', 0x001E0001}};
    for (const Held& key : keys) {
        SCOPED_TRACE(key.virtualKey);
        received.clear();
        x.keyAt(key.keycode, true);
        pumpFor(1.5);
        x.keyAt(key.keycode, false);
        pumpFor(0.3);
        const std::vector<DWORD> downs = downsOf(key.message, key.virtualKey);
        ASSERT_GE(downs.size(), 4u) << "received:\n" << listed(received);
        EXPECT_EQ(downs.front(), key.bits);
        for (std::size_t i = 1; i < downs.size(); ++i)
            EXPECT_EQ(downs[i], key.bits | repeatBit) << i;
    }
}

// As a keyboard repeats: a key pressed while Shift repeats takes over, and once it is released
// nothing repeats, though Shift is still held.
TEST_F(KeysOnX, TheLastKeyPressedIsTheOneThatRepeats)
{
    received.clear();
    x.keyAt(leftShift, true);
    pumpFor(1.2);
    const std::size_t shiftAlone = downsOf(WM_KEYDOWN, VK_SHIFT).size();
    x.keyAt(38, true);
    pumpFor(1.2);
    x.keyAt(38, false);
    pumpFor(1.2);
    x.keyAt(leftShift, false);
    pumpFor(0.3);
    EXPECT_GE(shiftAlone, 3u);
    EXPECT_EQ(downsOf(WM_KEYDOWN, VK_SHIFT).size(), shiftAlone) << "received:\n" << listed(received);
    EXPECT_GE(downsOf(WM_KEYDOWN, 'A').size(), 3u) << "received:\n" << listed(received);
}

}  // namespace
