// The frame timer over the high-resolution performance counter; all frame-time arithmetic
// is single precision.
#include "framework/frame_timer.h"

#include "win32.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int historyCapacity = 50;
constexpr float outlierThresholdSeconds = 1.0f;
// This many outliers in a row are no stall but a new pace (a machine slower than one frame a
// second, or an average left by a first frame far shorter than the rest): the history
// restarts from the frame that ends the run.
constexpr int outlierRunThatRestarts = 5;

struct FrameTimerState {
    bool timerStarted;
    std::int64_t counterFrequency;
    std::int64_t lastCounter;
    float secondsPerCount;
    float frameTimeHistory[historyCapacity];  // newest at index 0
    int frameTimeCount;
    float frameTimeAverage;
    int outliersInARow;
};

FrameTimerState timer;

std::int64_t readCounter()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

}  // namespace

float elapsedTimeInSeconds()
{
    if (!timer.timerStarted) {
        timer.timerStarted = true;
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        timer.counterFrequency = frequency.QuadPart;
        timer.lastCounter = readCounter();
        timer.secondsPerCount = static_cast<float>(1.0 / static_cast<double>(timer.counterFrequency));
    }

    const std::int64_t now = readCounter();
    const float frameTime = static_cast<float>(now - timer.lastCounter) * timer.secondsPerCount;
    timer.lastCounter = now;

    const float deviation = std::fabs(frameTime - timer.frameTimeAverage);
    // A NaN deviation fails the comparison too.
    if (deviation < outlierThresholdSeconds) {
        timer.outliersInARow = 0;
        for (int k = historyCapacity - 1; k > 0; --k)
            timer.frameTimeHistory[k] = timer.frameTimeHistory[k - 1];
        timer.frameTimeHistory[0] = frameTime;
        if (timer.frameTimeCount < historyCapacity)
            ++timer.frameTimeCount;
    } else if (++timer.outliersInARow >= outlierRunThatRestarts && std::isfinite(frameTime)) {
        // A frame time that is not a number never becomes the average.
        timer.outliersInARow = 0;
        timer.frameTimeHistory[0] = frameTime;
        timer.frameTimeCount = 1;
    }

    float sum = 0.0f;
    for (int k = 0; k < timer.frameTimeCount; ++k)
        sum += timer.frameTimeHistory[k];
    timer.frameTimeAverage = timer.frameTimeCount > 0 ? sum / static_cast<float>(timer.frameTimeCount) : sum;
    return timer.frameTimeAverage;
}

void resetFrameTimer()
{
    timer = FrameTimerState{};
}
