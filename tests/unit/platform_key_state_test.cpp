// The key table of GetKeyboardState follows the key messages taken from the queue, not
// the keys the host reported: the keyboard's per-frame sampling relies on it.
#include "sim/sim.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds simulated keys to a window that has only default processing, and checks how key state and
// characters follow from the messages. The tests queue the keys first, then take messages with
// PeekMessageA and look at the key table between the steps, so the order of retrieval is what is
// tested. The reset before and after each test keeps held keys and Caps Lock from reaching the
// next one.
LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

class PlatformKeyState : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = plainProcedure;
        windowClass.lpszClassName = "Keys";
        RegisterClassExA(&windowClass);
        window =
            CreateWindowExA(0, "Keys", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
    }
    void TearDown() override { sim::reset(); }

    // Reads the high bit of the key's byte, which means held. The low bit is the toggle state and
    // is masked out. key is an index into 256 entries.
    static bool down(int key)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        return keys[key] & 0x80;
    }

    HWND window = nullptr;
};

TEST_F(PlatformKeyState, ChangesOnlyAsKeyMessagesAreRetrieved)
{
    sim::keyDown(VK_SPACE);
    sim::keyUp(VK_SPACE);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(down(VK_SPACE)) << "peeked, not taken";

    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_TRUE(down(VK_SPACE));
    // GetKeyState returns a signed 16-bit value with the held state in its top bit, so a held key
    // reads as negative.
    EXPECT_LT(GetKeyState(VK_SPACE), 0);

    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(down(VK_SPACE));
}

TEST_F(PlatformKeyState, AltSetsItsSideAndTheGenericKeyAndMakesSystemKeys)
{
    // Alt is never released here, so Return arrives while it is held and becomes a system key too.
    // The message names the generic VK_MENU; only the table tells the side.
    sim::keyDown(VK_LMENU);
    sim::keyDown(VK_RETURN);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_TRUE(down(VK_LMENU));
    EXPECT_TRUE(down(VK_MENU));
    EXPECT_FALSE(down(VK_RMENU));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_RETURN));
}

TEST_F(PlatformKeyState, TranslationTypesWithShiftAndCapsLock)
{
    // Everything is queued before the loop, so Caps Lock must take effect at its place among the
    // messages: aB! is typed as given, and the c after the tap becomes C.
    sim::typeText("aB!");
    sim::keyTap(VK_CAPITAL);
    sim::typeText("c");
    std::string typed;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        if (message.message == WM_CHAR)
            typed += static_cast<char>(message.wParam);
    }
    EXPECT_EQ(typed, "aB!C");
}

}  // namespace
