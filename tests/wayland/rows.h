// What the checks of the wayland rows share: where a row's compositor is recorded and its
// screenshots go, colours compared as a screenshot gives them, the settings a program runs
// with, whether a program draws (it does only while it has the focus), the fixture of a row's
// checks, and the skip of a check that the compositor cannot be told.
#pragma once

#include "compositor.h"
#include "integration/x11_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace wayland {

constexpr std::uint32_t clearColour = 0x4D80E6;  // the scene's background (0.3, 0.5, 0.9)

inline std::string stateOf(const std::string& row)
{
    return std::string(LUMAREL_BUILD_DIR) + "/wayland/" + row;
}

inline std::string screenshotFile(const std::string& name)
{
    return std::string(LUMAREL_BUILD_DIR) + "/wayland/" + name + ".png";
}

inline bool near(std::uint32_t colour, std::uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>(colour >> shift & 0xFF), b = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - b) > 3)
            return false;
    }
    return true;
}

inline std::vector<std::string> with(std::vector<std::string> settings, const std::vector<std::string>& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// Processor time over the next second, in seconds, after a moment for the last frames.
inline double processorTimeOverASecond(const harness::Program& program)
{
    harness::waitUntil([] { return false; }, 0.5);
    const double before = harness::cpuSeconds(program.pid());
    harness::waitUntil([] { return false; }, 1.0);
    return harness::cpuSeconds(program.pid()) - before;
}
// Drawing, which it does only while it has the focus: within a few seconds, for the focus to
// come to a new window, or back after another client ends, on a loaded machine.
inline bool drawing(const harness::Program& program)
{
    return harness::waitUntil([&] { return processorTimeOverASecond(program) > 0.05; }, 10);
}
inline std::string rowOf(const char* row)
{
    return row;
}

// A check of one row, on the row's compositor: where it has ended, before the check or during
// it, the check says so once, as the compositor's own end, and it is started anew, so that the
// next check finds it running. rowOf(parameter) names the row.
template <typename Parameter = const char*>
class RowCheck : public ::testing::TestWithParam<Parameter> {
protected:
    void SetUp() override { reportAnEnd("before"); }
    void TearDown() override { reportAnEnd("during"); }

    const Compositor compositor{stateOf(rowOf(this->GetParam()))};

private:
    void reportAnEnd(const char* when) const
    {
        if (const auto ended = compositor.revive())
            ADD_FAILURE() << "the compositor ended " << when << " this check, and was started anew: " << *ended;
    }
};

}  // namespace wayland

// What the compositor was told went, or the check fails with the script's line saying why not.
#define ASSERT_TOLD(answer)                                           \
    do {                                                              \
        const ::wayland::Answer told_ = (answer);                     \
        ASSERT_EQ(told_.told, ::wayland::Told::done) << told_.output; \
    } while (false)

#define SKIP_UNLESS_TOLD(answer)                                      \
    do {                                                              \
        const ::wayland::Answer told_ = (answer);                     \
        if (told_.told == ::wayland::Told::cannot)                    \
            GTEST_SKIP() << told_.output;                             \
        ASSERT_EQ(told_.told, ::wayland::Told::done) << told_.output; \
    } while (false)
