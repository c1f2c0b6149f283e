// The keyboard's two tables through the platform's key messages: pressed in the first
// frame a key is seen down, held afterwards, and missed when it goes down and up unseen.
#include "input/keyboard.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <algorithm>

namespace {

class KeyboardTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.createWindow());
        ShowWindow(application.hWnd, SW_SHOWDEFAULT);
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
    sim::keyDown(VK_UP);
    frame();
    EXPECT_TRUE(keyboard.keyDown(VK_UP));
    EXPECT_FALSE(keyboard.keyPressed(VK_UP));
}

TEST_F(KeyboardTest, KeyCodesOutsideTheTableAreNeverDown)
{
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
