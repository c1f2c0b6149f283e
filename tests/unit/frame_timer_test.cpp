// The frame timer on a scripted performance counter: averaging, the outlier rule, the run
// of outliers that restarts the history and the count that the average divides by.
#include "framework/frame_timer.h"
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 1024 counts a second: every frame time below is exact in single precision.
constexpr std::int64_t frequency = 1024;
constexpr std::int64_t frameCounts = 16;  // 0.015625 s
constexpr float frameSeconds = 0.015625f;

class FrameTimerTest : public SimFixture {
protected:
    void SetUp() override { startTimer(frequency); }

    // The first call reads the counter twice, at 0 and 0: a zero frame time.
    void startTimer(std::int64_t countsPerSecond)
    {
        startFresh();
        sim::setPerformanceFrequency(countsPerSecond);
        sim::scriptCounterValues({0, 0});
        now = 0;
        ASSERT_EQ(elapsedTimeInSeconds(), 0.0f);
    }

    float frameOf(std::int64_t counts)
    {
        now += counts;
        sim::scriptCounterValues({now});
        return elapsedTimeInSeconds();
    }

    std::int64_t now = 0;
};

TEST_F(FrameTimerTest, SteadyFramesConvergeAndStay)
{
    float average = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
        average = frameOf(frameCounts);
    EXPECT_EQ(average, frameSeconds);
}

TEST_F(FrameTimerTest, RealFrequencyConvergesTo16Milliseconds)
{
    startTimer(10'000'000);
    float average = 0.0f;
    for (int frame = 0; frame < 100; ++frame)
        average = frameOf(160'000);
    EXPECT_NEAR(average, 0.016f, 1e-6f);
}

TEST_F(FrameTimerTest, AverageDividesByTheFramesAcceptedSoFar)
{
    // Accepted so far: 0 and then 16, 32 and 48 counts.
    EXPECT_EQ(frameOf(16), (16.0f / 1024) / 2);
    EXPECT_EQ(frameOf(32), (48.0f / 1024) / 3);
    EXPECT_EQ(frameOf(48), (96.0f / 1024) / 4);
}

TEST_F(FrameTimerTest, OnlyTheLast50FramesCount)
{
    for (int frame = 0; frame < 50; ++frame)
        frameOf(2 * frameCounts);
    float average = 0.0f;
    for (int frame = 0; frame < 50; ++frame)
        average = frameOf(frameCounts);
    EXPECT_EQ(average, frameSeconds);
}

struct OutlierCase {
    const char* name;
    std::int64_t counts;  // of the odd frame, after a steady run of 16-count frames
    bool accepted;
};

class FrameTimerOutlierTest : public FrameTimerTest, public ::testing::WithParamInterface<OutlierCase> {};

TEST_P(FrameTimerOutlierTest, FramesAwayASecondOrMoreAreDiscarded)
{
    for (int frame = 0; frame < 60; ++frame)
        frameOf(frameCounts);
    const float steady = frameOf(frameCounts);
    ASSERT_EQ(steady, frameSeconds);

    const float afterOutlier = frameOf(GetParam().counts);
    if (GetParam().accepted) {
        EXPECT_GT(afterOutlier, steady);
    } else {
        EXPECT_EQ(afterOutlier, steady);
        // The next normal frame is averaged as if the odd one never happened.
        EXPECT_EQ(frameOf(frameCounts), frameSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Deviations, FrameTimerOutlierTest,
                         ::testing::Values(OutlierCase{"JustUnderOneSecond", frameCounts + 1023, true},
                                           OutlierCase{"ExactlyOneSecond", frameCounts + 1024, false},
                                           OutlierCase{"FiveSecondStall", frameCounts + 5 * 1024, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTimerTest, OutliersAreDroppedUntilARunOfFiveRestartsTheHistory)
{
    constexpr std::int64_t slow = 1536;  // 1.5 s, an outlier against 16 ms and the reverse
    constexpr float slowSeconds = 1.5f;
    constexpr float fast = frameSeconds;
    struct Case {
        const char* name;
        std::int64_t countsPerSecond;
        int steadyFramesFirst;  // 0: straight after the first, zero-length frame
        std::vector<std::int64_t> frames;
        std::vector<float> returned;
    };
    // clang-format off
    const Case cases[] = {
        {"four stalls in a row are dropped", frequency, 60,
         {slow, slow, slow, slow, frameCounts}, {fast, fast, fast, fast, fast}},
        {"the fifth in a row restarts the history from itself", frequency, 60,
         {slow, slow, slow, slow, slow, slow}, {fast, fast, fast, fast, slowSeconds, slowSeconds}},
        {"an accepted frame ends the run", frequency, 60,
         {slow, slow, slow, slow, frameCounts, slow, slow, slow, slow}, std::vector<float>(9, fast)},
        {"after the first frame every frame is slow", frequency, 0,
         {slow, slow, slow, slow, slow, slow}, {0, 0, 0, 0, slowSeconds, slowSeconds}},
        {"back to the fast pace after a slow one", frequency, 60,
         {slow, slow, slow, slow, slow, frameCounts, frameCounts, frameCounts, frameCounts, frameCounts},
         {fast, fast, fast, fast, slowSeconds, slowSeconds, slowSeconds, slowSeconds, slowSeconds, fast}},
        // With no counter frequency every frame time is not a number: never an average.
        {"frame times that are not numbers", 0, 0,
         {slow, slow, slow, slow, slow, slow, slow}, std::vector<float>(7, 0.0f)},
    };
    // clang-format on
    for (const Case& c : cases) {
        startTimer(c.countsPerSecond);
        for (int frame = 0; frame < c.steadyFramesFirst; ++frame)
            frameOf(frameCounts);
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame)
            EXPECT_EQ(frameOf(c.frames[frame]), c.returned[frame]) << c.name << ", frame " << frame + 1;
    }
}

}  // namespace
