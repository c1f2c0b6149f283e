// Frames as the program's side of the wire shows them (libwayland's log): at the default swap
// interval each swap asks the compositor for a frame callback and the commits keep to the
// output's 60 Hz; at interval 0 (LUMAREL_SWAP_INTERVAL) nothing is asked and nothing waits.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "rows.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using harness::Program;
using wayland::Compositor;

struct Wire {
    int frameRequests = 0;
    double commitsPerSecond = 0;  // of the surface committed most, over the last two seconds
};

Wire readWire(const std::string& log)
{
    Wire wire;
    std::map<int, std::vector<double>> commits;  // milliseconds, by surface
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        double at = 0;
        int surface = 0;
        if (line.find("-> wl_surface@") != std::string::npos && line.find(".frame(") != std::string::npos)
            ++wire.frameRequests;
        else if (line.find(".commit()") != std::string::npos &&
                 std::sscanf(line.c_str(), "[%lf] -> wl_surface@%d.", &at, &surface) == 2)
            commits[surface].push_back(at);
    }
    const std::vector<double>* drawn = nullptr;
    for (const auto& [surface, times] : commits)
        if (!drawn || times.size() > drawn->size())
            drawn = &times;
    if (!drawn || drawn->empty())
        return wire;
    int recent = 0;
    for (double at : *drawn)
        recent += at > drawn->back() - 2000;
    wire.commitsPerSecond = recent / 2.0;
    return wire;
}

class WaylandSwapPacing : public wayland::RowCheck<> {
protected:
    // The wire of the program drawing for a few seconds after it started committing.
    Wire run(const std::vector<std::string>& settings)
    {
        Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                        wayland::with(compositor.clientSettings(),
                                      wayland::with({"LUMAREL_PLATFORM=wayland", "WAYLAND_DEBUG=client"}, settings)));
        EXPECT_TRUE(harness::waitUntil([&] { return readWire(program.errors()).commitsPerSecond > 0; }, 30))
            << "never drew";
        harness::waitUntil([] { return false; }, 3.0);
        return readWire(program.errors());
    }
};

TEST_P(WaylandSwapPacing, AtIntervalOneTheCommitsKeepToTheOutputAndAtZeroNothingWaits)
{
    const Wire paced = run({});
    EXPECT_GT(paced.frameRequests, 0);
    EXPECT_LE(paced.commitsPerSecond, 61.0);
    EXPECT_GE(paced.commitsPerSecond, 10.0) << "the swaps wait longer than the output's frames";

    const Wire unpaced = run({"LUMAREL_SWAP_INTERVAL=0"});
    EXPECT_EQ(unpaced.frameRequests, 0);
    std::printf("commits a second: %.1f at interval 1, %.1f at interval 0\n", paced.commitsPerSecond,
                unpaced.commitsPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandSwapPacing, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
