// The keyboard's two tables through the platform's key messages: pressed in the first
// frame a key is seen down, held afterwards, missed when it goes down and up unseen, and
// a failed sample that changes nothing.
#include "input/keyboard.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <algorithm>
#include <vector>

namespace {

// Feeds simulated key events to the keyboard one frame at a time and checks what it answers after
// each. An event reaches the sampled key state only when its message is drained, so frame drains
// first and then calls Keyboard::update. keyDown answers from the newest sample, and keyPressed
// also needs the key to be up in the sample before it. SetUp makes and shows the window that
// receives the messages.
class KeyboardTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.createWindow());
        ShowWindow(application.hWnd, SW_SHOWDEFAULT);
        // Takes the messages left by creating and showing the window, so the first frame deals
        // only with the test's own keys.
        drainMessages();
    }

    // One frame as the main loop sees it: drain the queue, then sample the keys.
    void frame()
    {
        drainMessages();
        Keyboard::update();
    }
};

TEST_F(KeyboardTest, PressedOnlyInTheFirstFrameTheKeyIsSeenDown)
{
    EXPECT_FALSE(keyboard.keyDown(VK_SPACE));

    sim::keyDown(VK_SPACE);
    frame();
    EXPECT_TRUE(keyboard.keyDown(VK_SPACE));
    EXPECT_TRUE(keyboard.keyPressed(VK_SPACE));

    frame();
    EXPECT_TRUE(keyboard.keyDown(VK_SPACE));
    EXPECT_FALSE(keyboard.keyPressed(VK_SPACE));

    sim::keyUp(VK_SPACE);
    frame();
    EXPECT_FALSE(keyboard.keyDown(VK_SPACE));
    EXPECT_FALSE(keyboard.keyPressed(VK_SPACE));

    sim::keyDown(VK_SPACE);
    frame();
    EXPECT_TRUE(keyboard.keyPressed(VK_SPACE));
}

TEST_F(KeyboardTest, AKeyDownAndUpWithinOneDrainIsMissed)
{
    sim::keyDown(VK_ESCAPE);
    sim::keyUp(VK_ESCAPE);
    frame();
    EXPECT_FALSE(keyboard.keyDown(VK_ESCAPE));
    EXPECT_FALSE(keyboard.keyPressed(VK_ESCAPE));
}

TEST_F(KeyboardTest, FramesWithoutAnUpdateCompareWithTheLastSampledFrame)
{
    sim::keyDown(VK_UP);
    frame();
    // Inactive: messages are taken but nobody samples the keys.
    sim::keyUp(VK_UP);
    drainMessages();
    // The release above was drained but never sampled. The next sample therefore compares down
    // with down, and the key counts as held.
    sim::keyDown(VK_UP);
    frame();
    EXPECT_TRUE(keyboard.keyDown(VK_UP));
    EXPECT_FALSE(keyboard.keyPressed(VK_UP));
}

TEST_F(KeyboardTest, AFailedSampleRepeatsTheLastFrameSoNothingIsNewlyPressedOrReleased)
{
    enum Change { none, down, up };
    struct Frame {
        Change change;
        bool sampleFails;
        bool keyDown;
        bool keyPressed;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // In the first case the samples are down, up, then failed. The failed one must repeat up;
    // going back to the older table would show the key down again. In the third case the press is
    // drained but its sample fails, so frame 2 is the first to compare down with up and reports
    // the press.
    const Case cases[] = {
        {"released, then a failed sample",
         {{down, false, true, true}, {up, false, false, false}, {none, true, false, false}}},
        {"held through a failed sample",
         {{down, false, true, true}, {none, false, true, false}, {none, true, true, false}}},
        {"pressed during a failed sample: seen at the next", {{down, true, false, false}, {none, false, true, true}}},
        {"two failed samples in a row",
         {{down, false, true, true},
          {up, false, false, false},
          {none, true, false, false},
          {none, true, false, false},
          {none, false, false, false}}},
    };
    for (const Case& c : cases) {
        keyboard.reset();
        for (std::size_t index = 0; index < c.frames.size(); ++index) {
            const Frame& f = c.frames[index];
            if (f.change == down)
                sim::keyDown(VK_SPACE);
            if (f.change == up)
                sim::keyUp(VK_SPACE);
            if (f.sampleFails)
                sim::failNext(platform::StandIn::GetKeyboardState);
            frame();
            EXPECT_EQ(keyboard.keyDown(VK_SPACE), f.keyDown) << c.name << ", frame " << index + 1;
            EXPECT_EQ(keyboard.keyPressed(VK_SPACE), f.keyPressed) << c.name << ", frame " << index + 1;
        }
        // Lets the key go in the sim as well, because a case may end with it held and the next one
        // expects it up.
        sim::keyUp(VK_SPACE);
        frame();
    }
}

TEST_F(KeyboardTest, KeyCodesOutsideTheTableAreNeverDown)
{
    // Marks every key down in both tables; the entries are bytes, so sizeof gives their number. A
    // key code of -1 or 256 that was used as an index could land in the neighbouring table and
    // would then read as down.
    std::fill(&keyboard.keyStates[0][0], &keyboard.keyStates[0][0] + sizeof keyboard.keyStates, BYTE{0x80});
    for (int key : {-1, 256, 100000}) {
        EXPECT_FALSE(keyboard.keyDown(key)) << key;
        EXPECT_FALSE(keyboard.keyPressed(key)) << key;
    }
}

TEST_F(KeyboardTest, TheLastTypedCharacterStaysUntilTheNext)
{
    sim::typeText("ab");
    frame();
    EXPECT_EQ(keyboard.lastChar, static_cast<UINT>('b'));
    frame();
    EXPECT_EQ(keyboard.lastChar, static_cast<UINT>('b'));
}

}  // namespace
