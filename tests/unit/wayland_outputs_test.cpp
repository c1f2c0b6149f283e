// The outputs as a program on the wayland driver sees them: its monitor is the output its window
// is on, whatever order the compositor announced them in, and it hears of outputs that come, go
// or change their mode, not of a scale that changes alone.
#include "platform/wayland/output_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::wayland::displayChanged;
using platform::wayland::OutputScene;
using platform::wayland::OutputSummary;
using platform::wayland::programMonitor;

const OutputSummary wide{7, {1920, 1080}};
const OutputSummary small{9, {1280, 720}};

TEST(WaylandOutputs, TheProgramsMonitorIsTheOutputItsWindowIsOn)
{
    struct Case {
        std::vector<OutputSummary> outputs;  // in the order the compositor announced them
        std::optional<std::uint32_t> windowOn;
        std::optional<std::uint32_t> monitor;
    };
    // clang-format off
    const Case cases[] = {
        {{wide, small}, std::nullopt, 7},  // no window yet: the first announced
        {{small, wide}, std::nullopt, 9},
        {{small, wide}, 7, 7},             // announced anew in another order, the window stays on its own
        {{wide, small}, 9, 9},
        {{small}, 7, 9},                   // the window's output went: the first left
        {{}, 7, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        const OutputSummary* monitor = programMonitor(c.outputs, c.windowOn);
        EXPECT_EQ(monitor ? std::optional<std::uint32_t>(monitor->name) : std::nullopt, c.monitor);
    }
}

TEST(WaylandOutputs, OutputsThatComeGoOrChangeTheirModeAreADisplayChange)
{
    const OutputSummary wideAtLowerMode{7, {1280, 720}};
    struct Case {
        OutputScene before, after;
        bool changed;
    };
    // clang-format off
    const Case cases[] = {
        {{{wide}, 7}, {{wide}, 7}, false},              // a scale alone changed
        {{{wide, small}, 7}, {{small, wide}, 7}, false}, // announced anew in another order
        {{{wide}, 7}, {{wide, small}, 7}, true},        // one came
        {{{wide, small}, 7}, {{wide}, 7}, true},        // one went
        {{{wide}, 7}, {{wideAtLowerMode}, 7}, true},    // its mode changed
        {{{wide, small}, 7}, {{wide, small}, 9}, true}, // the window is on the other one now
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(displayChanged(c.before, c.after), c.changed);
}

}  // namespace
