// What the model learns from the wayland driver's toplevel configures: sizes in pixels at the
// place the program chose (a Wayland client learns no position), a window that keeps its size
// on screen on an output of another scale, activation from the activated state's changes only,
// and the restore of a minimised window the compositor activates.
#include "platform/wayland/toplevel_changes.h"
#include "sim/sim.h"
#include "win32.h"

#include <gtest/gtest.h>

namespace {

using platform::wayland::surfaceUnitsOf;
using platform::wayland::ToplevelChanges;
using platform::wayland::ToplevelReport;

// Plays the compositor's part against ToplevelChanges: a test records a scale or a configure,
// deliver() applies what was recorded to a window of the simulated Win32 model, and the test reads
// the result back from the window and from the two counters. The counters are shared by the window
// procedure and the tests, since a plain callback has no fixture to write to. SetUp zeroes them
// once the window is shown, so a test counts only what its own deliveries send.
int activations = 0;  // WM_ACTIVATE messages
int sizes = 0;        // WM_SIZE messages

LRESULT CALLBACK countingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    activations += message == WM_ACTIVATE;
    sizes += message == WM_SIZE;
    return DefWindowProcA(window, message, wParam, lParam);
}

class WaylandToplevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = countingProcedure;
        windowClass.lpszClassName = "Toplevel";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        // A fixed-size captioned window with a client area of 640 x 480 at (100, 50), shown:
        // the model activated it.
        constexpr DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        // The client rectangle, 740 - 100 = 640 by 530 - 50 = 480, grows by the frame here, so the
        // window is created at its outer corner and the client area lands on (100, 50).
        RECT outer{100, 50, 740, 530};
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        window = CreateWindowExA(0, "Toplevel", "", style, outer.left, outer.top, outer.right - outer.left,
                                 outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        ASSERT_EQ(GetActiveWindow(), window);
        // Creating and showing the window may already have sent both messages; they must not
        // count.
        activations = sizes = 0;
    }
    void TearDown() override { sim::reset(); }

    // Adjusting an empty rectangle yields the frame's offsets alone, left and top zero or
    // negative, so subtracting them moves from the outer corner in to the client's. GetClientRect
    // starts at 0, 0, which makes its right and bottom the width and height.
    RECT clientOnScreen() const
    {
        RECT client{}, outer{}, frame{};
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
        const LONG left = outer.left - frame.left, top = outer.top - frame.top;
        return {left, top, left + client.right, top + client.bottom};
    }

    // Reads the position and the minimised state afresh each time, so a delivery sees what the
    // previous one did to the window.
    void deliver() { changes.deliver(window, clientOnScreen(), IsIconic(window) != FALSE); }

    HWND window = nullptr;
    ToplevelChanges changes;
};

struct SizeCase {
    // 120 stands for a scale of 1, so 150 is 1.25 and 240 is 2.
    int scale;  // 120ths
    SIZE configured;
    SIZE pixels;
};

class WaylandToplevelSizes : public WaylandToplevel, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WaylandToplevelSizes, ComeBackInPixelsWhereTheProgramPlacedTheWindow)
{
    const SizeCase& row = GetParam();
    RECT outerBefore{};
    GetWindowRect(window, &outerBefore);
    const RECT clientBefore = clientOnScreen();
    changes.scaleChanged(row.scale, false, {});
    changes.configured(ToplevelReport{row.configured, true});
    deliver();
    const RECT client = clientOnScreen();
    EXPECT_EQ(client.right - client.left, row.pixels.cx);
    EXPECT_EQ(client.bottom - client.top, row.pixels.cy);
    EXPECT_EQ(client.left, clientBefore.left);
    EXPECT_EQ(client.top, clientBefore.top);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, outerBefore.left);
    EXPECT_EQ(outer.top, outerBefore.top);
    EXPECT_EQ(sizes, 1);
}

// Each row ends at 800 x 600, which differs from the 640 x 480 of SetUp, so a size message is due.
// In the last one 533 * 180 / 120 = 799.5 has to round up to 800.
INSTANTIATE_TEST_SUITE_P(Scales, WaylandToplevelSizes,
                         ::testing::Values(SizeCase{120, {800, 600}, {800, 600}}, SizeCase{240, {400, 300}, {800, 600}},
                                           SizeCase{150, {640, 480}, {800, 600}},
                                           SizeCase{180, {533, 400}, {800, 600}}));

TEST_F(WaylandToplevel, ASizeLeftToTheProgramOrTheSameInPixelsSendsNoSize)
{
    changes.configured(ToplevelReport{{}, true});
    deliver();
    changes.scaleChanged(240, false, {});
    changes.configured(ToplevelReport{SIZE{320, 240}, true});
    deliver();
    EXPECT_EQ(sizes, 0);
}

struct RescaleCase {
    int standIn;  // the first output's scale, before the surface is on one (120ths)
    int first;    // the scale of the output the surface goes on first
    int second;   // the scale of the output it moves to
    SIZE pixelsAfter;
    int sizesAfter;  // WM_SIZE messages
};

class WaylandToplevelRescales : public WaylandToplevel, public ::testing::WithParamInterface<RescaleCase> {};

// The client area is 640 x 480 pixels as the program asked, whatever the scale it is shown at
// first; a move to an output of another scale keeps its surface units.
TEST_P(WaylandToplevelRescales, KeepTheSizeOnScreenOnceTheSurfaceIsOnAnOutput)
{
    const RescaleCase& row = GetParam();
    changes.scaleChanged(row.standIn, false, {});
    const SIZE units{surfaceUnitsOf(640, row.first), surfaceUnitsOf(480, row.first)};
    EXPECT_FALSE(changes.scaleChanged(row.first, true, units));
    changes.configured(ToplevelReport{{}, true});
    deliver();
    EXPECT_EQ(sizes, 0);
    EXPECT_EQ(changes.scaleChanged(row.second, true, units), row.first != row.second);
    deliver();
    const RECT client = clientOnScreen();
    EXPECT_EQ(client.right - client.left, row.pixelsAfter.cx);
    EXPECT_EQ(client.bottom - client.top, row.pixelsAfter.cy);
    EXPECT_EQ(sizes, row.sizesAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Outputs, WaylandToplevelRescales, ::testing::Values(
    RescaleCase{120, 120, 240, {1280, 960}, 1},
    RescaleCase{120, 240, 120, {320, 240}, 1},
    RescaleCase{240, 120, 240, {1280, 960}, 1},
    RescaleCase{120, 120, 150, {800, 600}, 1},
    RescaleCase{120, 240, 240, {640, 480}, 0}));
// clang-format on

TEST_F(WaylandToplevel, ActivationFollowsOnlyTheChangesOfTheActivatedState)
{
    struct Step {
        bool activated;
        HWND activeAfter;
        // A running total: a repeated state must leave it as it was, and the first activation adds
        // nothing because the window is active already.
        int activationsAfter;
    };
    // A compositor that never activates (one without a seat) leaves the window as the model made it.
    const Step steps[] = {{false, window, 0},  {false, window, 0},  {true, window, 0},
                          {false, nullptr, 1}, {false, nullptr, 1}, {true, window, 2}};
    for (const Step& step : steps) {
        changes.configured(ToplevelReport{{}, step.activated});
        deliver();
        EXPECT_EQ(GetActiveWindow(), step.activeAfter);
        EXPECT_EQ(activations, step.activationsAfter);
    }
}

TEST_F(WaylandToplevel, AMinimisedWindowThatTheCompositorActivatesIsRestoredAndActive)
{
    // Activated and then deactivated first, so that the activation after minimising is a change of
    // state.
    changes.configured(ToplevelReport{{}, true});
    deliver();
    changes.configured(ToplevelReport{{}, false});
    deliver();
    // Taken before minimising, while the window's rectangle still describes its normal place.
    const RECT client = clientOnScreen();
    ShowWindow(window, SW_MINIMIZE);
    // Without this the check for a restored window could pass on one that was never minimised.
    ASSERT_TRUE(IsIconic(window));
    changes.configured(ToplevelReport{SIZE{client.right - client.left, client.bottom - client.top}, true});
    deliver();
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
}

}  // namespace
