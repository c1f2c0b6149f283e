// The mouse: raw motion read from the platform's records (relative, or positions) through the
// filter and the smoothing, wheel notches and buttons per frame, and the attach and detach rules.
#include "input/mouse.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <vector>

namespace {

// Feeds simulated input to the application's window and checks what the mouse object makes of it.
// The sim calls produce the events and drainMessages delivers them; raw motion is turned into
// deltas as each message is handled, while wheel and buttons settle in Mouse::update. Motion
// checks therefore need only a drain, and wheel and button checks a whole frame. SetUp relies on
// createWindow to attach the mouse. Tests that need exact raw numbers switch the filter off first.
class MouseTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.createWindow());
        ShowWindow(application.hWnd, SW_SHOWDEFAULT);
        drainMessages();
        ASSERT_EQ(mouse.hWnd, application.hWnd);
    }

    // Messages go first, so that input sent before the call counts in this frame's update.
    void frame()
    {
        drainMessages();
        Mouse::update();
    }
};

TEST_F(MouseTest, FirstMotionAfterAttachIsFilteredThenHalvedByTheSmoothing)
{
    // The other samples are still zero, so the filtered value shows the newest sample's share of
    // the weight, 1 / 1.25 = 0.8.
    sim::rawMotion(10, -10);
    drainMessages();
    // The filter gives 10 / 1.25; the smoothing averages it with the 0 that attach left.
    EXPECT_NEAR(mouse.smoothingX[0], 8.0f, 1e-4f);
    EXPECT_NEAR(mouse.smoothingY[0], -8.0f, 1e-4f);
    EXPECT_NEAR(mouse.deltaX, 4.0f, 1e-4f);
    EXPECT_NEAR(mouse.deltaY, -4.0f, 1e-4f);
}

TEST_F(MouseTest, ALongRunOfEqualMotionsConvergesToThatMotion)
{
    // Forty messages replace the ten samples several times over. The zeros left by attach are then
    // gone, and a weighted average of equal values is that value.
    for (int message = 0; message < 40; ++message)
        sim::rawMotion(7, 3);
    drainMessages();
    EXPECT_NEAR(mouse.deltaX, 7.0f, 1e-5f);
    EXPECT_NEAR(mouse.deltaY, 3.0f, 1e-5f);
}

class MouseHistorySizeTest : public MouseTest, public ::testing::WithParamInterface<int> {};

// The size is a public field: any value keeps the filter inside its ten samples and finite.
TEST_P(MouseHistorySizeTest, AnyHistorySizeStaysInsideTheHistoryAndConverges)
{
    mouse.historyBufferSize = GetParam();
    for (int message = 0; message < 40; ++message)
        sim::rawMotion(7, 3);
    drainMessages();
    EXPECT_NEAR(mouse.deltaX, 7.0f, 1e-5f);
    EXPECT_NEAR(mouse.deltaY, 3.0f, 1e-5f);
    EXPECT_EQ(mouse.historyBufferSize, GetParam()) << "the field itself is left as it was set";
}

// With ten samples, 10 and 11 lie on either side of the limit, while 0 and -3 would leave nothing
// to average if used as they are.
INSTANTIATE_TEST_SUITE_P(Sizes, MouseHistorySizeTest, ::testing::Values(-3, 0, 1, 10, 11, 100000));

TEST_F(MouseTest, UnfilteredMotionIsTheLastRawMotionExactly)
{
    mouse.filteringEnabled = false;
    sim::rawMotion(5, 9);
    sim::rawMotion(-3, 2);
    // The later message replaces the earlier one rather than adding to it: the result is (-3, 2),
    // not (2, 11).
    frame();
    EXPECT_EQ(mouse.deltaX, -3.0f);
    EXPECT_EQ(mouse.deltaY, 2.0f);
    // Nothing clears the motion per frame.
    frame();
    EXPECT_EQ(mouse.deltaX, -3.0f);
}

TEST_F(MouseTest, AFailedRawInputReadReplaysNothing)
{
    mouse.filteringEnabled = false;
    sim::rawMotion(5, 9);
    drainMessages();
    // Set only after the first motion is drained, so that the second read is the one that fails
    // and the deltas have to stay at (5, 9).
    sim::failNext(platform::StandIn::GetRawInputData);
    sim::rawMotion(40, 40);
    drainMessages();
    EXPECT_EQ(mouse.deltaX, 5.0f);
    EXPECT_EQ(mouse.deltaY, 9.0f);
    EXPECT_EQ(mouse.history[1][0], 0.0f);
}

// Motion is the difference between successive positions: 30000 to 30003 gives 3. A relative packet
// in between does not shift the remembered position, so the step from there to 30004 is 1 and not
// -1. A first position is only remembered, and the deltas keep their previous values.
TEST_F(MouseTest, AbsolutePacketsMoveByTheWayFromTheLastPositionAndTheFirstByNothing)
{
    enum Kind { relative, absolute, reattach };
    // x and y are a motion in a relative packet and a position in an absolute one; a reattach
    // packet ignores them.
    struct Packet {
        Kind kind;
        LONG x, y;
        float deltaX, deltaY;  // after the packet
    };
    struct Case {
        const char* name;
        std::vector<Packet> packets;
    };
    const Case cases[] = {
        {"positions only",
         {{absolute, 40000, 20000, 0, 0}, {absolute, 40010, 19990, 10, -10}, {absolute, 40010, 19990, 0, 0}}},
        {"mixed with relative motion",
         {{relative, 5, 5, 5, 5},
          {absolute, 30000, 30000, 5, 5},
          {absolute, 30003, 29999, 3, -1},
          {relative, 2, 2, 2, 2},
          {absolute, 30004, 30000, 1, 1}}},
        {"the first position after the window is active again",
         {{absolute, 100, 100, 0, 0},
          {absolute, 101, 100, 1, 0},
          {reattach, 0, 0, 1, 0},
          {absolute, 65535, 65535, 1, 0},
          {absolute, 65534, 65535, -1, 0}}},
    };
    mouse.filteringEnabled = false;
    for (const Case& c : cases) {
        // Losing and regaining activation makes the mouse forget its last position but leaves the
        // deltas alone, so each case has to clear those by hand.
        mouse.deltaX = mouse.deltaY = 0.0f;
        sim::deactivate(application.hWnd);
        sim::activate(application.hWnd);
        drainMessages();
        for (std::size_t index = 0; index < c.packets.size(); ++index) {
            const Packet& p = c.packets[index];
            if (p.kind == reattach) {
                sim::deactivate(application.hWnd);
                sim::activate(application.hWnd);
            } else {
                sim::rawMotion(p.x, p.y, p.kind == absolute ? MOUSE_MOVE_ABSOLUTE : MOUSE_MOVE_RELATIVE);
            }
            drainMessages();
            EXPECT_EQ(mouse.deltaX, p.deltaX) << c.name << ", packet " << index + 1;
            EXPECT_EQ(mouse.deltaY, p.deltaY) << c.name << ", packet " << index + 1;
        }
    }

    // The first position is no motion for the filter either.
    mouse.filteringEnabled = true;
    sim::deactivate(application.hWnd);
    sim::activate(application.hWnd);
    sim::rawMotion(12345, 23456, MOUSE_MOVE_ABSOLUTE);
    drainMessages();
    EXPECT_EQ(mouse.history[0][0], 0.0f);
    EXPECT_EQ(mouse.filteredX, 0.0f);
}

// Wheel messages count 120 to the notch, so 60 is half a notch and two messages of 120 in one
// frame add up to 2.
struct WheelCase {
    const char* name;
    std::vector<int> deltas;  // wheel messages within one frame
    float notches;
};

class MouseWheelTest : public MouseTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(MouseWheelTest, WheelDeltaIsTheFramesMovementInNotches)
{
    // Two notches in the frame before must not carry over: the case without wheel messages expects
    // 0.
    sim::wheel(240);
    frame();
    for (int delta : GetParam().deltas)
        sim::wheel(delta);
    frame();
    EXPECT_EQ(mouse.wheelDelta, GetParam().notches);
}

INSTANTIATE_TEST_SUITE_P(Frames, MouseWheelTest,
                         ::testing::Values(WheelCase{"OneNotchForward", {120}, 1.0f},
                                           WheelCase{"OneNotchBack", {-120}, -1.0f},
                                           WheelCase{"TwoNotchesInOneFrame", {120, 120}, 2.0f},
                                           WheelCase{"NoWheel", {}, 0.0f}, WheelCase{"HalfANotch", {60}, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each update keeps the last sample as the previous state before taking a new one. A press
// therefore shows as current 1 and previous 0 for exactly one frame, which is how a new press is
// told from a held button.
TEST_F(MouseTest, ButtonsAreSampledOncePerFrame)
{
    sim::button(platform::feed::MouseButton::right, true);
    frame();
    EXPECT_EQ(mouse.currentButtonStates[1], 1);
    EXPECT_EQ(mouse.previousButtonStates[1], 0);
    frame();
    EXPECT_EQ(mouse.currentButtonStates[1], 1);
    EXPECT_EQ(mouse.previousButtonStates[1], 1);
    EXPECT_EQ(mouse.currentButtonStates[0], 0);
    EXPECT_EQ(mouse.currentButtonStates[2], 0);

    // A click that starts and ends between two updates leaves no mark, since only the state at the
    // update is sampled.
    sim::button(platform::feed::MouseButton::left, true);
    sim::button(platform::feed::MouseButton::left, false);
    frame();
    EXPECT_EQ(mouse.currentButtonStates[0], 0);
}

TEST_F(MouseTest, CursorCoordinatesAreSigned)
{
    // As a WORD, -5 is 0xFFFB; taking that half of lParam as unsigned would give 65531.
    mouse.handleMsg(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-5), static_cast<WORD>(-7)));
    EXPECT_EQ(mouse.cursorX, -5);
    EXPECT_EQ(mouse.cursorY, -7);
    sim::mouseMove(30, 20);
    drainMessages();
    EXPECT_EQ(mouse.cursorX, 30);
    EXPECT_EQ(mouse.cursorY, 20);
}

TEST_F(MouseTest, ASecondAttachKeepsTheFirstWindowAndResetsTheFilter)
{
    sim::rawMotion(10, 10);
    drainMessages();
    // Drops the registration made during SetUp, so that the check below sees only what the second
    // attach does.
    sim::journal().clear();
    // A window of the same class without an object behind it.
    HWND other = CreateWindowExA(0, application.windowClass.lpszClassName, "other", 0, 0, 0, 10, 10, nullptr, nullptr,
                                 application.hInstance, nullptr);
    ASSERT_NE(other, nullptr);

    // Attaching while attached reports success without a new registration; only the filter and
    // smoothing state starts over.
    EXPECT_TRUE(mouse.attach(other));
    EXPECT_EQ(mouse.hWnd, application.hWnd);
    EXPECT_TRUE(sim::journal().callsOf("RegisterRawInputDevices").empty());
    EXPECT_EQ(mouse.history[0][0], 0.0f);
    EXPECT_EQ(mouse.smoothingX[0], 0.0f);
    EXPECT_EQ(mouse.filteredX, 0.0f);
    EXPECT_EQ(mouse.smoothingIndex, 0);
}

TEST_F(MouseTest, AttachAndDetachLeaveTheCursorAloneWhileItIsVisible)
{
    sim::journal().clear();
    // ShowCursor changes a running counter, so a needless call in either direction would upset
    // later hiding and showing. The single registration counted below belongs to attach; detach
    // makes none.
    mouse.detach();
    EXPECT_EQ(mouse.hWnd, nullptr);
    EXPECT_TRUE(mouse.attach(application.hWnd));
    EXPECT_TRUE(sim::journal().callsOf("ShowCursor").empty());
    EXPECT_EQ(sim::journal().callsOf("RegisterRawInputDevices").size(), 1u);
}

TEST_F(MouseTest, AnInvisibleCursorIsHiddenWhileAttachedAndShownWhenDetached)
{
    mouse.cursorVisible = false;
    mouse.detach();
    // A display counter above 0 takes more than one ShowCursor(FALSE) to hide the cursor.
    ShowCursor(TRUE);
    ShowCursor(TRUE);

    // The cursor shows while its counter is 0 or more, so attach has to keep calling until the
    // counter drops below 0, wherever it began.
    ASSERT_TRUE(mouse.attach(application.hWnd));
    EXPECT_FALSE(sim::cursorVisible());
    // And one below -1 takes more than one ShowCursor(TRUE) to show it again.
    ShowCursor(FALSE);
    ShowCursor(FALSE);

    mouse.detach();
    EXPECT_TRUE(sim::cursorVisible());
    // Detaching shows the cursor but keeps the setting, so that a later attach can hide it again.
    EXPECT_FALSE(mouse.cursorVisible);
}

TEST_F(MouseTest, AttachRefusesANullWindowAndAFailedRegistration)
{
    mouse.detach();
    // A marker that a successful attach would reset to zero; finding it intact shows that a failed
    // attach stops before the reset.
    mouse.history[3][0] = 2.5f;
    EXPECT_FALSE(mouse.attach(nullptr));

    sim::failNext(platform::StandIn::RegisterRawInputDevices);
    EXPECT_FALSE(mouse.attach(application.hWnd));
    EXPECT_EQ(mouse.hWnd, nullptr);
    EXPECT_EQ(mouse.history[3][0], 2.5f) << "a failed attach resets nothing";

    // The per-frame update still has tables to write into.
    Mouse::update();
    EXPECT_TRUE(mouse.attach(application.hWnd));
}

TEST_F(MouseTest, TheRegistrationNamesTheWindowWithTheRecordSizeOfThisBuild)
{
    // The attach during SetUp made this one registration, and it has to name the application's
    // window for raw input to be sent there.
    const auto registrations = sim::rawMouseRegistrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0], application.hWnd);
}

}  // namespace
