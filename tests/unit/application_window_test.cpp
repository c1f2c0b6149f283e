// The application window: creation centred on half the screen, routing through the
// pointer-sized user-data slot, the size and activity messages and full-screen switching.
#include "input/keyboard.h"
#include "input/mouse.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives a TestApplication window through the simulated Win32 layer and compares the application's
// own fields with what the window system reports. The fixtures build on each other: WindowTest
// creates a hidden window for each test, and show() makes it visible and handles the resulting
// messages. Messages sent with SendMessageA act at once, while shown, toggled or typed changes
// need drainMessages() before their results can be checked. The keyboard-menu tests also place a
// recording procedure in front of the application's to see which messages reach it.
constexpr DWORD windowedStyle = 0x06CA0000;
constexpr DWORD windowedExStyle = 0x0300;
// Neither style constant contains WS_VISIBLE, so the style checks mask that bit out of the value
// they read and hold whether or not the window is shown.
constexpr DWORD fullScreenStyle = 0x86000000;

RECT windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b)
{
    // Compares all four edges exactly, with no tolerance, so a window that is one pixel off fails.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct ScreenCase {
    int screenWidth, screenHeight;
    // The right and bottom edges are exclusive, so the size is a plain difference: 1440 - 480 =
    // 960 wide, half of 1920.
    RECT client;  // expected, screen coordinates
};

class CentredWindowTest : public ApplicationFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CentredWindowTest, ClientAreaIsHalfTheScreenCentred)
{
    const ScreenCase& screen = GetParam();
    // The screen size has to be set before createWindow(), because the window is sized and centred
    // from it at creation.
    sim::setScreenSize(screen.screenWidth, screen.screenHeight);
    ASSERT_TRUE(application.createWindow());

    EXPECT_EQ(application.windowWidth, screen.client.right - screen.client.left);
    EXPECT_EQ(application.windowHeight, screen.client.bottom - screen.client.top);
    RECT expectedOuter = screen.client;
    // Grows the client rectangle in place to the outer one. The styles must be those the window is
    // created with, since they decide the frame's thickness; FALSE means there is no menu bar.
    AdjustWindowRectEx(&expectedOuter, windowedStyle, FALSE, windowedExStyle);
    EXPECT_TRUE(sameRect(windowRect(application.hWnd), expectedOuter));
    // Creation leaves the window hidden; showing it is a separate step.
    EXPECT_FALSE(IsWindowVisible(application.hWnd));
}

// The odd screen size pins the rounding: half of 801 is taken as 400, placed at 200, which leaves
// 201 pixels on the right. Vertically, 601 gives 300 at 150, with 151 left below.
INSTANTIATE_TEST_SUITE_P(Screens, CentredWindowTest,
                         ::testing::Values(ScreenCase{1920, 1080, {480, 270, 1440, 810}},
                                           ScreenCase{801, 601, {200, 150, 600, 450}}));

class WindowTest : public ApplicationFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a valid
    // hWnd.
    void SetUp() override { ASSERT_TRUE(application.createWindow()); }

    void show()
    {
        ShowWindow(application.hWnd, SW_SHOWDEFAULT);
        // Activation and size messages must be handled before a test looks at focus or the client
        // size.
        drainMessages();
    }
};

TEST_F(WindowTest, IsCreatedWithTheFrameworksClassTitleAndStyles)
{
    char text[64] = {};
    GetClassNameA(application.hWnd, text, sizeof text);
    EXPECT_STREQ(text, "GL3ApplicationWindowClass");
    GetWindowTextA(application.hWnd, text, sizeof text);
    EXPECT_STREQ(text, "Lumarel");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_STYLE)) & ~WS_VISIBLE, windowedStyle);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_EXSTYLE)), windowedExStyle);
}

TEST_F(WindowTest, TheWholeObjectPointerIsInTheUserDataSlot)
{
    // The slot is read with the pointer-sized call because a 32-bit value could not hold a 64-bit
    // address. Both sides are compared as GL3Application pointers, the type the slot is read back
    // as.
    EXPECT_EQ(reinterpret_cast<GL3Application*>(GetWindowLongPtrA(application.hWnd, GWLP_USERDATA)),
              static_cast<GL3Application*>(&application));
}

TEST_F(WindowTest, SizeMessagesTrackTheClientAreaAndMinimisingZeroesIt)
{
    show();
    // Only the message says 640 by 480; the real window is not resized. The fields must therefore
    // come from lParam, with the width in the low word and the height in the high word.
    SendMessageA(application.hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    EXPECT_EQ(application.windowWidth, 640);
    EXPECT_EQ(application.windowHeight, 480);

    ShowWindow(application.hWnd, SW_MINIMIZE);
    drainMessages();
    EXPECT_EQ(application.windowWidth, 0);
    EXPECT_EQ(application.windowHeight, 0);
}

TEST_F(WindowTest, DestroyPostsTheQuitMessageWithTheExitCode)
{
    // The code has to be set before DestroyWindow, since the quit message is posted while the
    // window is being destroyed.
    application.exitCode = 7;
    DestroyWindow(application.hWnd);
    MSG message{};
    // The filter is null because WM_QUIT belongs to no window. It must be the first message found,
    // and PM_REMOVE keeps it from staying in the queue.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(WindowTest, TypedCharactersReachTheKeyboard)
{
    show();
    sim::typeText("x");
    drainMessages();
    EXPECT_EQ(keyboard.lastChar, static_cast<UINT>('x'));
}

struct ActivateCase {
    const char* name;
    // The low word holds the activation state and the high word is nonzero when the window is
    // minimised.
    WPARAM wParam;
    bool fullScreen;
    bool focusAfter;  // starting from an active, attached window
    bool attachedAfter;
    bool minimizedAfter;
};

class ActivateTest : public WindowTest, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(ActivateTest, ActivationSetsFocusAndTheMouse)
{
    const ActivateCase& activation = GetParam();
    show();
    if (activation.fullScreen)
        application.toggleFullScreen();
    // Switching to full screen can bring activation messages of its own; they are handled first so
    // that the assertions below confirm the same active, attached start for every row.
    drainMessages();
    ASSERT_TRUE(application.hasFocus);
    ASSERT_EQ(mouse.hWnd, application.hWnd);

    SendMessageA(application.hWnd, WM_ACTIVATE, activation.wParam, 0);
    EXPECT_EQ(application.hasFocus, activation.focusAfter);
    EXPECT_EQ(mouse.hWnd != nullptr, activation.attachedAfter);
    EXPECT_EQ(IsIconic(application.hWnd) != FALSE, activation.minimizedAfter);
    // Minimising must not clear the full-screen flag.
    EXPECT_EQ(application.isFullScreen, activation.fullScreen);
}

// A plain WA_INACTIVE drops focus and detaches the mouse, and also minimises a full-screen window.
// With the minimised flag set, as in MAKEWPARAM(WA_INACTIVE, 1), the same state must change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    States, ActivateTest,
    ::testing::Values(ActivateCase{"InactiveWindowed", WA_INACTIVE, false, false, false, false},
                      ActivateCase{"InactiveFullScreenMinimises", WA_INACTIVE, true, false, false, true},
                      ActivateCase{"Active", WA_ACTIVE, false, true, true, false},
                      ActivateCase{"ClickActive", WA_CLICKACTIVE, false, true, true, false},
                      ActivateCase{"InactiveWithMinimisedFlag", MAKEWPARAM(WA_INACTIVE, 1), false, true, true, false},
                      ActivateCase{"InactiveWithMinimisedFlagFullScreen", MAKEWPARAM(WA_INACTIVE, 1), true, true, true,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ActivationWithTheMinimisedFlagDoesNotAttach)
{
    show();
    // The window is made inactive first; starting from an active one, an ignored message and a
    // handled one would look alike.
    SendMessageA(application.hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(application.hWnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    EXPECT_FALSE(application.hasFocus);
    EXPECT_EQ(mouse.hWnd, nullptr);
}

TEST_F(WindowTest, FullScreenCoversTheScreenTopmostAndTwoTogglesRestoreTheWindow)
{
    show();
    const RECT windowed = windowRect(application.hWnd);
    const int clientWidth = application.windowWidth;

    application.toggleFullScreen();
    drainMessages();
    EXPECT_TRUE(application.isFullScreen);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_STYLE)) & ~WS_VISIBLE, fullScreenStyle);
    // Topmost is a bit of the extended style too, so it is masked here and checked on its own
    // below.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_EXSTYLE)) & ~WS_EX_TOPMOST, 0u);
    EXPECT_TRUE(sim::window(application.hWnd)->topmost);
    EXPECT_TRUE(sameRect(windowRect(application.hWnd), RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(application.windowWidth, 1920);
    EXPECT_EQ(application.windowHeight, 1080);

    application.toggleFullScreen();
    drainMessages();
    EXPECT_FALSE(application.isFullScreen);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_STYLE)) & ~WS_VISIBLE, windowedStyle);
    // Compared without a mask, unlike the full-screen check, so a topmost bit left behind would
    // fail.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(application.hWnd, GWL_EXSTYLE)), windowedExStyle);
    EXPECT_FALSE(sim::window(application.hWnd)->topmost);
    EXPECT_TRUE(sameRect(windowRect(application.hWnd), windowed));
    EXPECT_EQ(application.windowWidth, clientWidth) << "the WM_SIZE of the resize gives the client size back";
}

// A window manager draws a frame of its own: the outer rectangle follows it, and leaving full
// screen puts the client area back exactly where it was, inside that frame.
TEST_F(WindowTest, FullScreenAndBackKeepTheClientAreaInsideTheHostsFrame)
{
    show();
    // The RECT holds thicknesses here, not coordinates: 1 pixel left, right and below, 20 above.
    const RECT insets{1, 20, 1, 1};
    sim::frameDrawn(application.hWnd, insets);
    drainMessages();
    const RECT client{480, 270, 1440, 810};
    // The frame grows outwards from an unmoved client area, which gives {479, 250, 1441, 811}.
    const RECT framed{client.left - 1, client.top - 20, client.right + 1, client.bottom + 1};
    ASSERT_TRUE(sameRect(windowRect(application.hWnd), framed));

    application.toggleFullScreen();
    drainMessages();
    EXPECT_TRUE(sameRect(windowRect(application.hWnd), RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(application.windowWidth, 1920);

    application.toggleFullScreen();
    drainMessages();
    EXPECT_TRUE(sameRect(windowRect(application.hWnd), framed));
    // Checked apart from the outer rectangle, so a client area shifted inside a correct frame
    // would still be caught.
    EXPECT_TRUE(sameRect(sim::window(application.hWnd)->clientRect, client));
    EXPECT_EQ(application.windowWidth, 960);
    EXPECT_EQ(application.windowHeight, 540);
}

// The window's messages as they reach the application's procedure, seen through a subclass.
std::vector<UINT> routed;

LRESULT CALLBACK recordThenRoute(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before routing, so a message that destroys the window is still listed. The list is
    // global because a window procedure has no other link to the test, and each test must clear it
    // first.
    routed.push_back(message);
    return TestApplication::windowProc(window, message, wParam, lParam);
}

bool wasRouted(UINT message)
{
    return std::find(routed.begin(), routed.end(), message) != routed.end();
}

struct KeyboardMenuCase {
    const char* name;
    std::vector<std::pair<UINT, bool>> keys;  // key, down
    bool entersMenu;
    bool closes;
};

class KeyboardMenuTest : public WindowTest, public ::testing::WithParamInterface<KeyboardMenuCase> {};

TEST_P(KeyboardMenuTest, OnlyAltSpaceEntersTheMenuAndOtherSystemKeysKeepTheirDefault)
{
    const KeyboardMenuCase& keys = GetParam();
    show();
    routed.clear();
    // Installed after show() and the clear, so only messages caused by the keys are recorded.
    // Everything is still passed to the application's procedure, which keeps its behaviour
    // unchanged.
    SetWindowLongPtrA(application.hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordThenRoute));
    for (const auto& [key, down] : keys.keys)
        down ? sim::keyDown(key) : sim::keyUp(key);
    // The whole key sequence is sent before this, because a menu runs its own modal loop and would
    // otherwise wait for the Escapes that end it.
    drainMessages();
    // Expected for every row: it shows that the keys did reach the system-command stage, so a
    // missing menu loop is not just missing input.
    EXPECT_TRUE(wasRouted(WM_SYSCOMMAND));
    EXPECT_EQ(wasRouted(WM_ENTERMENULOOP), keys.entersMenu);
    EXPECT_FALSE(wasRouted(WM_MENUCHAR)) << "an unmatched mnemonic beeps";
    EXPECT_EQ(IsWindow(application.hWnd) == FALSE, keys.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMenuTest,
    ::testing::Values(
        KeyboardMenuCase{"TapAltThenEscape",
                         {{VK_MENU, true}, {VK_MENU, false}, {VK_ESCAPE, true}, {VK_ESCAPE, false}},
                         false,
                         false},
        KeyboardMenuCase{
            "AltEnter", {{VK_MENU, true}, {VK_RETURN, true}, {VK_RETURN, false}, {VK_MENU, false}}, false, false},
        KeyboardMenuCase{"AltSpaceThenEscapeTwice",
                         {{VK_MENU, true},
                          {VK_SPACE, true},
                          {VK_SPACE, false},
                          {VK_MENU, false},
                          {VK_ESCAPE, true},
                          {VK_ESCAPE, false},
                          {VK_ESCAPE, true},
                          {VK_ESCAPE, false}},
                         true,
                         false},
        KeyboardMenuCase{"AltF4", {{VK_MENU, true}, {VK_F4, true}, {VK_F4, false}, {VK_MENU, false}}, false, true},
        KeyboardMenuCase{
            "TapF10ThenEscape", {{VK_F10, true}, {VK_F10, false}, {VK_ESCAPE, true}, {VK_ESCAPE, false}}, false, false},
        KeyboardMenuCase{
            "ShiftF10", {{VK_SHIFT, true}, {VK_F10, true}, {VK_F10, false}, {VK_SHIFT, false}}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationFixture, ATapOfAltLeavesTheNextEscapeToTheProgram)
{
    // Frame 1 taps Alt and then holds Escape down. If the tap had opened a menu, that menu would
    // swallow the Escape and the program would not see it.
    application.onUpdate = [](TestApplication& app, int frame) {
        if (frame == 1) {
            sim::keyTap(VK_MENU);
            sim::keyDown(VK_ESCAPE);
            // Only a keyboard menu waits here: for the release of the key it took.
            sim::whenWaiting([] { sim::keyUp(VK_ESCAPE); });
        }
        if (keyboard.keyPressed(VK_ESCAPE))
            closeLikeEscape(app);
        // A fallback that ends the loop with a distinct exit code, so a lost Escape fails the test
        // instead of running forever.
        if (frame == 10)
            PostQuitMessage(3);
    };
    EXPECT_EQ(application.run(), 0) << "the keyboard menu took the Escape";
    // Two frames show that the Escape ended the run well before the fallback at frame 10.
    EXPECT_EQ(application.frames, 2);
}

}  // namespace
