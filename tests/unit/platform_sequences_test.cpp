// The messages of minimising, restoring, activation, a click and the keyboard menu, in
// the order the platform sends them. Each table is the sequence that
// tests/windows/message_probe.exe recorded under Wine 8 (tools/record-messages.sh) for two
// windows A and B of the program's windowed style, cut to the messages the model sends:
// placement internals (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_GETMINMAXINFO), palette,
// input-method and menu-drawing messages are left out of every recording.
#include "sim/sim.h"
#include "support/sequence_table.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Parameters that name a window are recorded as the window's letter, 0 for none.
constexpr WPARAM A = 'A';
constexpr WPARAM B = 'B';

HWND windowA = nullptr;
HWND windowB = nullptr;
MessageLog seen;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.received(window, message, wParam, lParam);
    return seen.defaultProcessing(window, message, wParam, lParam);
}

class PlatformSequences : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        seen = MessageLog{};
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = "SequenceRecorder";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        windowA = CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, "SequenceRecorder", "A", style, 100, 100, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        windowB = CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, "SequenceRecorder", "B", style, 700, 100, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_TRUE(windowA && windowB);
        seen.name(windowA, 'A');
        seen.name(windowB, 'B');
        seen.logOnly({WM_SHOWWINDOW,    WM_ACTIVATEAPP,  WM_NCACTIVATE, WM_ACTIVATE,  WM_SETFOCUS,
                      WM_KILLFOCUS,     WM_MOVE,         WM_SIZE,       WM_QUERYOPEN, WM_SYSCOMMAND,
                      WM_MOUSEACTIVATE, WM_LBUTTONDOWN,  WM_LBUTTONUP,  WM_KEYDOWN,   WM_KEYUP,
                      WM_SYSKEYDOWN,    WM_SYSKEYUP,     WM_CHAR,       WM_SYSCHAR,   WM_ENTERMENULOOP,
                      WM_MENUCHAR,      WM_EXITMENULOOP, WM_CLOSE,      WM_DESTROY,   WM_CONTEXTMENU});
    }
    void TearDown() override
    {
        sim::reset();
        windowA = windowB = nullptr;
    }

    // Runs the operation, takes and dispatches what it queued, and checks the record.
    void expectSequence(const char* operation, const std::function<void()>& action,
                        const std::vector<MessageRow>& expected)
    {
        seen.clear();
        action();
        drain();
        ::expectSequence(seen, expected, operation);
    }

    static void drain() { seen.pump(); }

    static LPARAM clientSize(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        return MAKELPARAM(client.right, client.bottom);
    }

    static RECT clientOnScreen(HWND window) { return sim::window(window)->clientRect; }
};

const LPARAM iconPosition = MAKELPARAM(-32000, -32000);

// Minimising the active window: the focus goes first, then the window is minimised, and
// only then deactivated, so WM_ACTIVATE carries the minimised flag.
std::vector<MessageRow> minimisedThenDeactivated(unsigned how)
{
    return {{'A', WM_KILLFOCUS, how | wparam, 0},
            {'A', WM_MOVE, how | defwinproc | lparam, 0, iconPosition},
            {'A', WM_SIZE, how | defwinproc | wparam | lparam, SIZE_MINIMIZED, 0},
            {'A', WM_NCACTIVATE, how | wparam | lparam, FALSE, 0},
            {'A', WM_ACTIVATE, how | wparam | lparam, MAKEWPARAM(WA_INACTIVE, 1), 0},
            {'A', WM_ACTIVATEAPP, how | wparam, FALSE},
            {'B', WM_ACTIVATEAPP, how | wparam, FALSE}};
}

// Restoring an inactive minimised window: asked, activated, resized, told once more.
std::vector<MessageRow> activatedThenRestored(unsigned how, LPARAM size)
{
    return {{'A', WM_QUERYOPEN, how},
            {'A', WM_ACTIVATEAPP, how | wparam, TRUE},
            {'B', WM_ACTIVATEAPP, how | wparam, TRUE},
            {'A', WM_NCACTIVATE, how | wparam | lparam, TRUE, 0},
            {'A', WM_ACTIVATE, how | wparam | lparam, WA_ACTIVE, 0},
            {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0},
            {'A', WM_MOVE, sent | defwinproc},
            {'A', WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, size},
            {'A', WM_ACTIVATE, how | wparam | lparam, WA_ACTIVE, 0}};
}

TEST_F(PlatformSequences, ShowingAHiddenWindowActivatesTheProgramAndTheWindow)
{
    // Wine sends the first WM_SIZE and WM_MOVE after these; the model sends them at creation.
    expectSequence("SW_SHOWDEFAULT", [] { ShowWindow(windowA, SW_SHOWDEFAULT); },
                   {{'A', WM_SHOWWINDOW, sent | wparam, TRUE},
                    {'A', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, 0},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, 0},
                    {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0}});
    EXPECT_EQ(GetActiveWindow(), windowA);
    EXPECT_EQ(GetFocus(), windowA);
}

TEST_F(PlatformSequences, MinimisingAndRestoringByCallAndBySystemCommand)
{
    ShowWindow(windowA, SW_SHOWDEFAULT);
    const LPARAM size = clientSize(windowA);

    expectSequence(
        "SW_MINIMIZE", [] { ShowWindow(windowA, SW_MINIMIZE); }, minimisedThenDeactivated(sent));
    EXPECT_TRUE(IsIconic(windowA));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    expectSequence(
        "SW_RESTORE", [] { ShowWindow(windowA, SW_RESTORE); }, activatedThenRestored(sent, size));
    EXPECT_FALSE(IsIconic(windowA));
    EXPECT_EQ(GetFocus(), windowA);

    // Under a window manager Wine deactivates after SC_MINIMIZE has returned, when the
    // focus change comes back from X; here it is part of the minimise, as without one.
    std::vector<MessageRow> minimise = minimisedThenDeactivated(sent | defwinproc);
    minimise.insert(minimise.begin(), {'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE});
    expectSequence(
        "SC_MINIMIZE", [] { SendMessageA(windowA, WM_SYSCOMMAND, SC_MINIMIZE, 0); }, minimise);
    std::vector<MessageRow> restore = activatedThenRestored(sent | defwinproc, size);
    restore.insert(restore.begin(), {'A', WM_SYSCOMMAND, sent | wparam, SC_RESTORE});
    expectSequence(
        "SC_RESTORE", [] { SendMessageA(windowA, WM_SYSCOMMAND, SC_RESTORE, 0); }, restore);
}

TEST_F(PlatformSequences, AWindowManagerMinimisesAndRestoresThroughSystemCommands)
{
    ShowWindow(windowA, SW_SHOWDEFAULT);
    ShowWindow(windowB, SW_SHOW);
    sim::activate(windowA);
    drain();
    const RECT client = clientOnScreen(windowA);
    const LPARAM size = clientSize(windowA);

    // As openbox does it: the focus goes away first, then the window is iconified.
    expectSequence("window manager minimises A",
                   [&] {
                       platform::feed::activation(windowA, false);
                       platform::feed::clientAreaChanged(windowA, client, true);
                   },
                   {{'A', WM_NCACTIVATE, sent | wparam | lparam, FALSE, 0},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, 0},
                    {'A', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'A', WM_KILLFOCUS, sent | wparam, 0},
                    {'A', WM_SYSCOMMAND, sent | wparam, SC_MINIMIZE},
                    {'A', WM_MOVE, sent | defwinproc | lparam, 0, iconPosition},
                    {'A', WM_SIZE, sent | defwinproc | wparam, SIZE_MINIMIZED}});
    platform::feed::activation(windowB, true);
    drain();

    // A taskbar or _NET_ACTIVE_WINDOW: the icon is activated, then the window restored.
    expectSequence("window manager activates and restores A",
                   [&] {
                       platform::feed::activation(windowA, true);
                       platform::feed::clientAreaChanged(windowA, client, false);
                   },
                   {{'B', WM_NCACTIVATE, sent | wparam | lparam, FALSE, A},
                    {'B', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, A},
                    {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, B},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, MAKEWPARAM(WA_ACTIVE, 1), B},
                    {'B', WM_KILLFOCUS, sent | wparam, A},
                    {'A', WM_SETFOCUS, sent | wparam, B},
                    {'A', WM_SYSCOMMAND, sent | wparam, SC_RESTORE},
                    {'A', WM_QUERYOPEN, sent | defwinproc},
                    {'A', WM_MOVE, sent | defwinproc},
                    {'A', WM_SIZE, sent | defwinproc | wparam | lparam, SIZE_RESTORED, size},
                    {'A', WM_ACTIVATE, sent | defwinproc | wparam | lparam, WA_ACTIVE, 0}});
    EXPECT_EQ(GetActiveWindow(), windowA);
    EXPECT_EQ(GetFocus(), windowA);
}

TEST_F(PlatformSequences, EitherOrderOfIconifyAndFocusLossEndsMinimisedAndInactive)
{
    for (const bool focusFirst : {true, false}) {
        ShowWindow(windowA, SW_SHOWDEFAULT);
        drain();
        const RECT client = clientOnScreen(windowA);
        if (focusFirst)
            platform::feed::activation(windowA, false);
        platform::feed::clientAreaChanged(windowA, client, true);
        if (!focusFirst)
            platform::feed::activation(windowA, false);
        drain();
        EXPECT_TRUE(IsIconic(windowA)) << focusFirst;
        EXPECT_EQ(GetActiveWindow(), nullptr) << focusFirst;
        EXPECT_EQ(GetFocus(), nullptr) << focusFirst;
        platform::feed::clientAreaChanged(windowA, client, false);
        EXPECT_FALSE(IsIconic(windowA)) << focusFirst;
        EXPECT_EQ(GetFocus(), windowA) << focusFirst;
    }
}

TEST_F(PlatformSequences, ActivationMovesBetweenWindowsByAltTabAndByAClick)
{
    ShowWindow(windowA, SW_SHOWDEFAULT);
    ShowWindow(windowB, SW_SHOW);
    drain();

    // SetForegroundWindow, and a window manager's Alt+Tab, give the same sequence.
    expectSequence("activation moves to A", [] { sim::activate(windowA); },
                   {{'B', WM_NCACTIVATE, sent | wparam | lparam, FALSE, A},
                    {'B', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, A},
                    {'A', WM_NCACTIVATE, sent | wparam | lparam, TRUE, B},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, B},
                    {'B', WM_KILLFOCUS, sent | defwinproc | wparam, A},
                    {'A', WM_SETFOCUS, sent | defwinproc | wparam, B}});

    // The click activates as its button message leaves the queue.
    expectSequence("click B",
                   [] {
                       platform::feed::mouseButton(windowB, platform::feed::MouseButton::left, true, 200, 150);
                       platform::feed::mouseButton(windowB, platform::feed::MouseButton::left, false, 200, 150);
                   },
                   {{'B', WM_MOUSEACTIVATE, sent | wparam | lparam, B, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
                    {'A', WM_NCACTIVATE, sent | wparam | lparam, FALSE, B},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, B},
                    {'B', WM_NCACTIVATE, sent | wparam | lparam, TRUE, A},
                    {'B', WM_ACTIVATE, sent | wparam | lparam, WA_CLICKACTIVE, A},
                    {'A', WM_KILLFOCUS, sent | defwinproc | wparam, B},
                    {'B', WM_SETFOCUS, sent | defwinproc | wparam, A},
                    {'B', WM_LBUTTONDOWN, posted | wparam | lparam, MK_LBUTTON, MAKELPARAM(200, 150)},
                    {'B', WM_LBUTTONUP, posted | wparam | lparam, 0, MAKELPARAM(200, 150)}});
}

TEST_F(PlatformSequences, TheKeyboardMenuOfTheSystemMenu)
{
    ShowWindow(windowA, SW_SHOWDEFAULT);
    drain();

    // Wine 8 stops at SC_KEYMENU for a lone Alt or F10; the platform enters the menu, which
    // takes the next key-down and leaves its release to the window, as Wine does with Escape.
    expectSequence("tap Alt, then Escape",
                   [] {
                       sim::keyTap(VK_MENU);
                       sim::keyTap(VK_ESCAPE);
                   },
                   {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
                    {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_MENU, static_cast<LPARAM>(0xC0380001u)},
                    {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
                    {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}});

    // F10 is a system key of its own: its release selects the menu.
    expectSequence("tap F10, then A",
                   [] {
                       sim::keyTap(VK_F10);
                       sim::keyTap('A');
                   },
                   {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
                    {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
                    {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
                    {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_KEYUP, posted | wparam | lparam, 'A', static_cast<LPARAM>(0xC01E0001u)}});

    // Shift+F10 asks for the context menu as F10 goes down, from the keyboard (lParam -1);
    // the release still selects the keyboard menu, which takes the release of Shift.
    expectSequence("Shift+F10, then Escape",
                   [] {
                       sim::keyDown(VK_SHIFT);
                       sim::keyTap(VK_F10);
                       sim::keyUp(VK_SHIFT);
                       sim::keyTap(VK_ESCAPE);
                   },
                   {{'A', WM_KEYDOWN, posted | wparam | lparam, VK_SHIFT, 0x002A0001},
                    {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_F10, 0x00440001},
                    {'A', WM_CONTEXTMENU, sent | defwinproc | wparam | lparam, A, -1},
                    {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_F10, static_cast<LPARAM>(0xC0440001u)},
                    {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, 0},
                    {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}});

    // An unmatched mnemonic: the menu answers WM_MENUCHAR and leaves at once.
    expectSequence("Alt+Enter",
                   [] {
                       sim::keyDown(VK_MENU);
                       sim::keyTap(VK_RETURN);
                       sim::keyUp(VK_MENU);
                   },
                   {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
                    {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_RETURN, 0x201C0001},
                    {'A', WM_SYSCHAR, posted | wparam | lparam, '\r', 0x201C0001},
                    {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, '\r'},
                    {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_MENUCHAR, sent | defwinproc | wparam, MAKEWPARAM('\r', MF_SYSMENU)},
                    {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_SYSKEYUP, posted | wparam | lparam, VK_RETURN, static_cast<LPARAM>(0xE01C0001u)},
                    {'A', WM_KEYUP, posted | wparam | lparam, VK_MENU, static_cast<LPARAM>(0xC0380001u)}});

    // Alt+Space opens the menu: the first Escape closes it, the second leaves; its release
    // reaches the window.
    expectSequence("Alt+Space, Escape, Escape",
                   [] {
                       sim::keyDown(VK_MENU);
                       sim::keyTap(VK_SPACE);
                       sim::keyUp(VK_MENU);
                       sim::keyTap(VK_ESCAPE);
                       sim::keyTap(VK_ESCAPE);
                   },
                   {{'A', WM_SYSKEYDOWN, posted | wparam, VK_MENU},
                    {'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_SPACE, 0x20390001},
                    {'A', WM_SYSCHAR, posted | wparam | lparam, ' ', 0x20390001},
                    {'A', WM_SYSCOMMAND, sent | defwinproc | wparam | lparam, SC_KEYMENU, ' '},
                    {'A', WM_ENTERMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_EXITMENULOOP, sent | defwinproc | wparam, FALSE},
                    {'A', WM_KEYUP, posted | wparam | lparam, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}});
}

// Alt+Tab under a window manager (openbox): Alt goes down in A, the window manager takes the
// Tab and the release of Alt, and the focus comes back later. Wine sends no key message for
// what happened elsewhere; the key states follow the keyboard as it is when the focus comes
// back (Alt up, a Shift held down since then down), and the next Enter is a plain key.
TEST_F(PlatformSequences, KeyStatesFollowTheKeyboardWhenAltTabReturns)
{
    ShowWindow(windowA, SW_SHOWDEFAULT);
    drain();
    expectSequence("Alt+Tab away",
                   [] {
                       sim::keyDown(VK_MENU);
                       drain();
                       sim::deactivate(windowA);
                   },
                   {{'A', WM_SYSKEYDOWN, posted | wparam | lparam, VK_MENU, 0x20380001},
                    {'A', WM_NCACTIVATE, sent | wparam, FALSE},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, 0},
                    {'A', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'A', WM_KILLFOCUS, sent | wparam, 0}});
    expectSequence("Alt+Tab back", [] { sim::activate(windowA, {}); },
                   {{'A', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'A', WM_NCACTIVATE, sent | wparam, TRUE},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, 0},
                    {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0}});
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetKeyState(VK_LMENU), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
    expectSequence("Enter", [] { sim::keyTap(VK_RETURN); },
                   {{'A', WM_KEYDOWN, posted | wparam | lparam, VK_RETURN, 0x001C0001},
                    {'A', WM_CHAR, posted | wparam | lparam, '\r', 0x001C0001},
                    {'A', WM_KEYUP, posted | wparam | lparam, VK_RETURN, static_cast<LPARAM>(0xC01C0001u)}});

    constexpr std::uint32_t leftShift = 42 + 8;
    expectSequence("away, and back with Shift held",
                   [] {
                       sim::deactivate(windowA);
                       drain();
                       sim::activate(windowA, {{leftShift}});
                   },
                   {{'A', WM_NCACTIVATE, sent | wparam, FALSE},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_INACTIVE, 0},
                    {'A', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, FALSE},
                    {'A', WM_KILLFOCUS, sent | wparam, 0},
                    {'A', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'B', WM_ACTIVATEAPP, sent | wparam, TRUE},
                    {'A', WM_NCACTIVATE, sent | wparam, TRUE},
                    {'A', WM_ACTIVATE, sent | wparam | lparam, WA_ACTIVE, 0},
                    {'A', WM_SETFOCUS, sent | defwinproc | wparam, 0}});
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT), 0);
    expectSequence("release Shift", [] { sim::keyUp(VK_LSHIFT); },
                   {{'A', WM_KEYUP, posted | wparam | lparam, VK_SHIFT, static_cast<LPARAM>(0xC02A0001u)}});
}

}  // namespace
