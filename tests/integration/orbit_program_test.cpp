// The orbit example on the x11 driver: a drag with the left button (real pointer events
// through XTest, read as XInput2 raw motion) turns the picture the way the mouse went, the
// wheel brings the cube nearer or takes it away, the right button brings back the start.
#include <gtest/gtest.h>

#include "support/cube_on_screen.h"
#include "x11_harness.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

using CubeOnScreen = cube::OnScreen;
using cube::measure;

class OrbitProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = x.waitForWindow("Orbit", 30);
        ASSERT_NE(window, None) << program.errors();
        ASSERT_TRUE(harness::waitUntil([&] { return cube().area > 0; }, 10)) << "no cube drawn";
        Display* d = x.display();
        const harness::Geometry area = x.geometry(window);
        // A warp, not an XTest motion: that would come as raw motion of the whole distance, which
        // the mouse's filter would carry into the first drag.
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, area.left + area.width / 2, area.top + area.height / 2);
        XFlush(d);
        pause(200);
    }

    CubeOnScreen cube()
    {
        pause(300);  // a few frames after the input
        return measure(x.pixels(window), x.geometry(window).width);
    }

    // Held a moment each way, since the program samples the buttons once a frame; the motion
    // comes in steps a frame apart, since a frame takes the last raw motion only.
    void drag(int dx, int dy)
    {
        Display* d = x.display();
        XTestFakeButtonEvent(d, Button1, True, CurrentTime);
        XFlush(d);
        pause(150);
        for (int step = 0; step < 20; ++step) {
            XTestFakeRelativeMotionEvent(d, dx, dy, CurrentTime);
            XFlush(d);
            pause(40);
        }
        XTestFakeButtonEvent(d, Button1, False, CurrentTime);
        XFlush(d);
    }

    void click(unsigned button, int times = 1)
    {
        Display* d = x.display();
        for (int click = 0; click < times; ++click) {
            XTestFakeButtonEvent(d, button, True, CurrentTime);
            XFlush(d);
            pause(100);
            XTestFakeButtonEvent(d, button, False, CurrentTime);
            XFlush(d);
            pause(100);
        }
    }

    harness::XDisplay x;
    harness::Program program{LUMAREL_ORBIT};
    ::Window window = None;
};

// The light stays where the camera starts: the face turned towards the camera's new side
// falls into shade, on the side of the picture the drag came from.
TEST_F(OrbitProgram, ADragTurnsThePictureTheWayTheMouseWent)
{
    const CubeOnScreen start = cube();
    EXPECT_NEAR(start.leftBrightness, start.rightBrightness, 0.02) << "the front face, lit evenly";

    drag(10, 0);
    const CubeOnScreen right = cube();
    EXPECT_GT(right.rightBrightness, right.leftBrightness + 0.05) << "turned right, the shaded face shows on the left";

    click(Button3);
    const CubeOnScreen reset = cube();
    EXPECT_NEAR(reset.leftBrightness, start.leftBrightness, 0.01) << "the right button brings back the start";
    EXPECT_NEAR(reset.area, start.area, start.area / 50);

    drag(-10, 0);
    const CubeOnScreen left = cube();
    EXPECT_GT(left.leftBrightness, left.rightBrightness + 0.05) << "turned left, the shaded face shows on the right";
}

TEST_F(OrbitProgram, TheWheelChangesTheCubesSizeOnScreen)
{
    const long start = cube().area;
    click(Button4, 2);  // forward: nearer
    const long nearer = cube().area;
    EXPECT_GT(nearer, start * 3 / 2);
    click(Button5, 6);  // back: farther
    const long farther = cube().area;
    EXPECT_LT(farther, start * 2 / 3);

    x.pressKeys({XK_Escape});
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

}  // namespace
