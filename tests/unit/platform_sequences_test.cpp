// The model's message sequences of minimising, restoring, activation, a click, destruction,
// held keys and the keyboard menu: every case of support/platform_sequence_cases.h driven on
// sim, where the host's acts are the sim's scripted input and the driver's feed in the order a
// window manager sends them.
// The same cases run against Wine in make test-windows (tests/windows/sequence_probe.cpp).
#include "sim/sim.h"
#include "support/platform_sequence_cases.h"
#include "support/sequence_table.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

RECT clientOnScreen(HWND window)
{
    return sim::window(window)->clientRect;
}

char otherThan(char letter)
{
    return letter == 'A' ? 'B' : 'A';
}

// The host's part of a step, as the x11 driver hands it to the model. Input and sim's window
// events reach the model at the next poll; the feed's window manager events at once.
void runHostStep(const SequenceStep& step, const SequenceWindows& windows)
{
    HWND window = windows[step.window];
    switch (step.kind) {
    case SequenceStep::bringToFront:
        sim::activate(window);
        break;
    case SequenceStep::key:
        step.down ? sim::keyDown(step.value) : sim::keyUp(step.value);
        break;
    case SequenceStep::holdKey:
        sim::holdKey(step.value, step.milliseconds);
        break;
    case SequenceStep::click:
        for (const bool down : {true, false})
            platform::feed::mouseButton(window, platform::feed::MouseButton::left, down, step.x, step.y);
        break;
    case SequenceStep::windowManagerMinimises: {
        platform::feed::activation(window, false);
        platform::feed::clientAreaChanged(window, clientOnScreen(window), true);
        HWND below = windows[otherThan(step.window)];
        if (IsWindowVisible(below) && !IsIconic(below))
            platform::feed::activation(below, true);
        break;
    }
    case SequenceStep::windowManagerActivates:
        platform::feed::activation(window, true);
        if (IsIconic(window))
            platform::feed::clientAreaChanged(window, clientOnScreen(window), false);
        break;
    case SequenceStep::windowManagerSwitches:
        // Alt is held a moment before Tab: the program takes its press first. The window
        // manager takes Tab and, with the keyboard grabbed, the release of Alt.
        sim::keyDown(VK_MENU);
        sequenceLog().pump();
        sim::activate(windows[otherThan(step.window)]);
        break;
    default:
        break;
    }
}

// Runs the steps in order; a program call first takes whatever the host delivered before it.
void run(const std::vector<SequenceStep>& steps, const SequenceWindows& windows)
{
    for (const SequenceStep& step : steps) {
        if (isProgramStep(step)) {
            sequenceLog().pump();
            runProgramStep(step, windows);
        } else {
            runHostStep(step, windows);
        }
    }
    sequenceLog().pump();
}

class PlatformSequences : public ::testing::TestWithParam<SequenceCase> {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

TEST_P(PlatformSequences, TheModelSendsThePlatformsSequence)
{
    const SequenceCase& sequence = GetParam();
    SequenceWindows windows;
    ASSERT_TRUE(windows.created());
    run(sequence.setup, windows);
    sequenceLog().clear();
    run(sequence.action, windows);
    expectSequence(sequenceLog(), sequence.expected, sequence.name);
    EXPECT_EQ(sequenceState(windows), sequence.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformSequences, ::testing::ValuesIn(platformSequenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's departures are Wine's: each says why, on a desktop where the case runs.
TEST(PlatformSequenceTable, EveryWineDepartureSaysWhyAndWhere)
{
    for (const SequenceCase& sequence : platformSequenceCases())
        for (const WineDeparture& departure : sequence.wine) {
            EXPECT_TRUE(departure.why && *departure.why) << sequence.name;
            EXPECT_NE(departure.desktops & sequence.desktops, 0u) << sequence.name;
        }
    for (const WineExtra& extra : wineExtras())
        EXPECT_TRUE(extra.why && *extra.why) << messageName(extra.message);
}

// Window managers differ in the order of their events: the model ends in the same state.
TEST(PlatformSequenceOrders, EitherOrderOfIconifyAndFocusLossEndsMinimisedAndInactive)
{
    for (const bool focusFirst : {true, false}) {
        sim::reset();
        SequenceWindows windows;
        HWND window = windows['A'];
        ShowWindow(window, SW_SHOWDEFAULT);
        sequenceLog().pump();
        const RECT client = clientOnScreen(window);
        if (focusFirst)
            platform::feed::activation(window, false);
        platform::feed::clientAreaChanged(window, client, true);
        if (!focusFirst)
            platform::feed::activation(window, false);
        sequenceLog().pump();
        EXPECT_EQ(sequenceState(windows), "active=- focus=- iconic=A") << focusFirst;
        platform::feed::clientAreaChanged(window, client, false);
        EXPECT_EQ(sequenceState(windows), "active=A focus=A iconic=") << focusFirst;
    }
    sim::reset();
}

// Alt+Tab under a window manager (openbox): Alt goes down in A, the window manager takes the
// Tab and the release of Alt, and the focus comes back later. Wine sends no key message for
// what happened elsewhere; the key states follow the keyboard as it is when the focus comes
// back (Alt up, a Shift held down since then down), and the next Enter is a plain key.
TEST(PlatformKeyStates, FollowTheKeyboardWhenAltTabReturns)
{
    sim::reset();
    SequenceWindows windows;
    HWND windowA = windows['A'];
    const auto drain = [] { sequenceLog().pump(); };
    const auto expectSequence = [&](const char* what, const std::function<void()>& action,
                                    const std::vector<MessageRow>& expected) {
        sequenceLog().clear();
        action();
        drain();
        ::expectSequence(sequenceLog(), expected, what);
    };
    ShowWindow(windowA, SW_SHOWDEFAULT);
    drain();
    expectSequence("Alt+Tab away",
                   [&] {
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
    expectSequence("Alt+Tab back", [&] { sim::activate(windowA, {}); },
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
                   [&] {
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
    sim::reset();
}

}  // namespace
