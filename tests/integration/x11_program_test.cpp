// The program on the x11 driver as a person meets it: its window on the screen, the keys
// through real X key events, the ways it ends, and no processor time while inactive.
#include <gtest/gtest.h>

#include "x11_harness.h"

#include <X11/keysym.h>

#include <optional>

namespace {

using harness::Geometry;
using harness::Program;
using harness::XDisplay;

constexpr Geometry windowed{480, 270, 960, 540};  // half the 1920 x 1080 screen, centred
constexpr Geometry wholeScreen{0, 0, 1920, 1080};

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = x.waitForWindow("Lumarel", 30);
        ASSERT_NE(window, None) << program.errors();
    }

    bool placedAt(const Geometry& expected)
    {
        return harness::waitUntil([&] { return x.geometry(window) == expected; }, 5);
    }

    XDisplay x;
    Program program{LUMAREL_PROGRAM};
    ::Window window = None;
};

TEST_F(RunningProgram, ShowsItsWindowCentredOnHalfTheScreen)
{
    EXPECT_EQ(x.className(window), "GL3ApplicationWindowClass");
    EXPECT_TRUE(placedAt(windowed));
}

TEST_F(RunningProgram, AltEnterCoversTheScreenAndRestoresTheWindow)
{
    ASSERT_TRUE(placedAt(windowed));
    EXPECT_TRUE(x.holdKeys({XK_Alt_L, XK_Return}, 5, [&] { return x.geometry(window) == wholeScreen; }));
    // The program reads the keyboard once a frame: two frames on, it has seen the keys go up.
    ASSERT_TRUE(x.waitForFrames(window, 2, 10));
    EXPECT_TRUE(x.holdKeys({XK_Alt_R, XK_Return}, 5, [&] { return x.geometry(window) == windowed; }));
}

TEST_F(RunningProgram, EscapeEndsItWithExitCodeZero)
{
    // Held until the program ends: it reads the keyboard once a frame, however long that takes.
    std::optional<int> exitCode;
    x.holdKeys({XK_Escape}, 20, [&] { return (exitCode = program.waitForExit(0)).has_value(); });
    EXPECT_EQ(exitCode, 0) << program.errors();
}

TEST_F(RunningProgram, TheCloseBoxEndsItWithExitCodeZero)
{
    x.requestClose(window);
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

TEST_F(RunningProgram, UsesNoProcessorTimeWhileInactive)
{
    x.focusElsewhere();
    harness::waitUntil([] { return false; }, 0.5);  // the last frames finish
    const double before = harness::cpuSeconds(program.pid());
    harness::waitUntil([] { return false; }, 1.0);
    EXPECT_LT(harness::cpuSeconds(program.pid()) - before, 0.05);
    // Active again, it draws again.
    XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
    XSync(x.display(), False);
    const double resumed = harness::cpuSeconds(program.pid());
    harness::waitUntil([] { return false; }, 1.0);
    EXPECT_GT(harness::cpuSeconds(program.pid()) - resumed, 0.05);
}

TEST(ProgramWithoutDisplay, SaysSoAndEndsWithExitCodeOne)
{
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR, {"DISPLAY=:59"});
    EXPECT_EQ(program.waitForExit(20), 1);
    EXPECT_EQ(program.errors(), "platform: x11: cannot open X display :59\n");
}

}  // namespace
