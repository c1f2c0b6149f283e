// Demo::update: the key bindings, the rotation and the light's movement, frame by frame.
#include "demo/demo.h"
#include "input/keyboard.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Needs no window or GL context, because update reads the key tables and the elapsed time. The
// keyboard is a global shared by the tests, so it is reset before and after each one.
class DemoUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        keyboard.reset();
    }

    void TearDown() override
    {
        keyboard.reset();
        sim::reset();
    }

    // One frame with exactly these keys held: the key tables change roles as at each
    // per-frame refresh, then the update runs.
    void frame(std::initializer_list<int> held, float elapsedTimeSec = 0.0f)
    {
        // The keys of the last frame become the previous state. A key counts as newly pressed when
        // it is down in the current table and up in the previous one, so frame({k}) twice is one
        // press held, and frame({}) between them makes it two.
        std::swap(keyboard.currentKeyStates, keyboard.previousKeyStates);
        // The table that comes back from the swap still holds the keys of two frames ago, so it is
        // emptied first. There is one byte for each of the 256 virtual keys, and 0x80 is the bit
        // that means down.
        std::memset(keyboard.currentKeyStates, 0, 256);
        for (int key : held)
            keyboard.currentKeyStates[key] = 0x80;
        demo.update(elapsedTimeSec);
    }

    bool closeWasPosted()
    {
        MSG message{};
        // Takes messages off the queue up to and including the first WM_CLOSE, so a later call
        // does not find the same one again.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_CLOSE)
                return true;
        return false;
    }

    Demo demo;
};

TEST_F(DemoUpdate, SpaceTogglesThePauseOncePerPress)
{
    frame({VK_SPACE});
    EXPECT_TRUE(demo.isPaused);
    frame({VK_SPACE});
    frame({VK_SPACE});
    EXPECT_TRUE(demo.isPaused) << "holding Space toggles once";
    frame({});
    frame({VK_SPACE});
    EXPECT_FALSE(demo.isPaused);
}

TEST_F(DemoUpdate, TheLightMovesInHalfStepsBetweenOneAndTheRadius)
{
    struct Case {
        int key;
        int presses;
        float expectedZ;
    };
    // Six presses of Up take the light from 4.0 to 1.0 and eight of Down to 8.0; the further
    // presses of the third and sixth rows must change nothing. Halves are exact in a float, so the
    // results can be compared with EXPECT_EQ.
    for (const Case& c : {Case{VK_UP, 1, 3.5f}, Case{VK_UP, 6, 1.0f}, Case{VK_UP, 9, 1.0f}, Case{VK_DOWN, 1, 4.5f},
                          Case{VK_DOWN, 8, 8.0f}, Case{VK_DOWN, 11, 8.0f}}) {
        demo.lightPosition = {0.0f, 0.0f, 4.0f};
        for (int i = 0; i < c.presses; ++i) {
            frame({c.key});
            // Releases the key, so the next round is a fresh press and not a held key.
            frame({});
        }
        EXPECT_EQ(demo.lightPosition.z, c.expectedZ) << c.presses << " presses of key " << c.key;
        EXPECT_EQ(demo.lightPosition.x, 0.0f);
        EXPECT_EQ(demo.lightPosition.y, 0.0f);
    }
}

TEST_F(DemoUpdate, BothArrowsInOneFrameMoveInThenOut)
{
    // Up is applied first: 4 goes to 3.5 and back to 4, 1 stays at its limit and then goes to 1.5,
    // and 8 goes to 7.5 and back to 8. In the other order the last two would end at 1 and 7.5.
    for (const auto& [startZ, expectedZ] : {std::pair{4.0f, 4.0f}, std::pair{1.0f, 1.5f}, std::pair{8.0f, 8.0f}}) {
        demo.lightPosition.z = startZ;
        frame({});
        frame({VK_UP, VK_DOWN});
        EXPECT_EQ(demo.lightPosition.z, expectedZ) << "from " << startZ;
    }
}

TEST_F(DemoUpdate, TheCubeTurnsHalfARadianPerSecondAndWrapsAt360)
{
    frame({}, 1.0f);
    // Half of 1 s in degrees with the system's pi, 57.295784; the float nearest pi gives 57.2957764.
    EXPECT_EQ(demo.angle, 0.5f * 57.295784f);

    // 350 + 28.6479 is 378.6479, and taking off a full turn leaves 18.6479.
    demo.angle = 350.0f;
    frame({}, 1.0f);
    EXPECT_NEAR(demo.angle, 18.6479f, 1e-3f);

    const float before = demo.angle;
    frame({}, 0.0f);
    EXPECT_EQ(demo.angle, before);
}

TEST_F(DemoUpdate, WhilePausedTheAngleStaysAndTheTimeIsNotMadeUp)
{
    frame({VK_SPACE}, 1.0f);
    EXPECT_EQ(demo.angle, 0.0f) << "the pause takes effect in the frame of the press";
    // These 5 seconds pass while paused. The next press resumes in its own frame, so only that
    // frame's 1 second counts: 28.6479 degrees.
    frame({}, 5.0f);
    frame({VK_SPACE}, 1.0f);
    EXPECT_NEAR(demo.angle, 28.6479f, 1e-4f);
}

TEST_F(DemoUpdate, EscapeClosesWithExitCodeZeroAndTheRestOfTheFrameStillRuns)
{
    // Any value other than zero would do; it shows that Escape really writes the exit code.
    demo.exitCode = 7;
    frame({VK_ESCAPE, VK_SPACE}, 1.0f);
    EXPECT_EQ(demo.exitCode, 0);
    EXPECT_TRUE(closeWasPosted());
    EXPECT_TRUE(demo.isPaused);

    frame({VK_ESCAPE});
    EXPECT_FALSE(closeWasPosted()) << "a held Escape closes once";
}

TEST_F(DemoUpdate, AltEnterTogglesFullScreenOnlyWhenEnterGoesDownUnderAlt)
{
    frame({VK_RETURN});
    EXPECT_FALSE(demo.isFullScreen) << "Enter without Alt";
    // Enter is still down from the frame before, so only Alt is new and nothing may toggle. The
    // empty frame that follows releases both keys.
    frame({VK_RETURN, VK_LMENU});
    EXPECT_FALSE(demo.isFullScreen) << "Alt going down while Enter is held";
    frame({});
    frame({VK_LMENU, VK_RETURN});
    EXPECT_TRUE(demo.isFullScreen) << "left Alt";
    frame({VK_LMENU, VK_RETURN});
    EXPECT_TRUE(demo.isFullScreen) << "held, no second toggle";
    // Enter is up in this frame while right Alt is already down, so in the next one Enter goes
    // down under Alt.
    frame({VK_RMENU});
    frame({VK_RMENU, VK_RETURN});
    EXPECT_FALSE(demo.isFullScreen) << "right Alt";
}

}  // namespace
