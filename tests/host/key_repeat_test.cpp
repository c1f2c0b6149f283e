// The shared key repeat's schedule and its rule of which key repeats, at 25 a second after
// 660 ms (the X server's defaults).
#include "platform/host/key_repeat.h"

#include <gtest/gtest.h>

namespace {

using platform::host::KeyRepeat;

KeyRepeat heldAtZero(std::uint32_t key, bool hostRepeats = false)
{
    KeyRepeat repeat;
    repeat.setTiming(25, 660);
    repeat.pressed(key, 0, hostRepeats);
    return repeat;
}

TEST(KeyRepeat, TheFirstRepeatComesAfterTheDelayThenOneAPeriodWithoutABurst)
{
    KeyRepeat repeat = heldAtZero(50);
    EXPECT_EQ(repeat.waitMs(0), 660);
    EXPECT_EQ(repeat.takeDue(659, 10), 0u);
    EXPECT_EQ(repeat.takeDue(660, 10), 1u);
    EXPECT_EQ(repeat.waitMs(660), 40);
    EXPECT_EQ(repeat.takeDue(780, 10), 3u);
    // A program that stalled for a second gets a few, and the schedule goes on from now.
    EXPECT_EQ(repeat.takeDue(1780, 4), 4u);
    EXPECT_EQ(repeat.takeDue(1800, 4), 0u);
    EXPECT_EQ(repeat.key(), 50u);
}

TEST(KeyRepeat, TheLastKeyPressedRepeatsUntilItIsReleased)
{
    KeyRepeat repeat = heldAtZero(50);
    repeat.pressed(38, 1000);
    EXPECT_EQ(repeat.key(), 38u);
    EXPECT_EQ(repeat.takeDue(1659, 10), 0u);
    repeat.released(50);  // another key's release leaves the repeat as it is
    EXPECT_EQ(repeat.takeDue(1660, 10), 1u);
    repeat.released(38);
    EXPECT_EQ(repeat.key(), 0u);
    EXPECT_EQ(repeat.waitMs(2000), -1);
    EXPECT_EQ(repeat.takeDue(5000, 10), 0u);
}

TEST(KeyRepeat, AKeyTheHostRepeatsEndsAnothersRepeatAndNoneRepeatsAtRateZero)
{
    KeyRepeat repeat = heldAtZero(50);
    repeat.pressed(38, 100, true);
    EXPECT_EQ(repeat.key(), 0u);
    EXPECT_EQ(repeat.takeDue(2000, 10), 0u);

    repeat.setTiming(0, 660);
    repeat.pressed(50, 3000);
    EXPECT_EQ(repeat.waitMs(3000), -1);
    EXPECT_EQ(repeat.takeDue(9000, 10), 0u);
}

}  // namespace
