// Focus at launch: the program presents the activation token its launcher gave it
// (XDG_ACTIVATION_TOKEN) for its first window, where the compositor offers xdg-activation, and
// takes it out of its environment, so that its children do not present it again.
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "rows.h"

#include <string>

namespace {

using harness::Program;

using WaylandActivation = wayland::RowCheck<>;

TEST_P(WaylandActivation, TheFirstWindowPresentsTheLaunchersTokenAndTheEnvironmentLosesIt)
{
    Program probe(LUMAREL_INPUT_PROBE, LUMAREL_BUILD_DIR,
                  wayland::with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland", "WAYLAND_DEBUG=client",
                                                              "XDG_ACTIVATION_TOKEN=launcher-token-1"}));
    ASSERT_TRUE(harness::waitUntil([&] { return probe.errors().find("\ntoken ") != std::string::npos; }, 30))
        << probe.errors();
    const std::string wire = probe.errors();
    EXPECT_NE(wire.find("\ntoken 0"), std::string::npos) << "XDG_ACTIVATION_TOKEN is still set";
    if (wire.find("\"xdg_activation_v1\"") == std::string::npos)
        GTEST_SKIP() << GetParam() << " offers no xdg-activation";
    EXPECT_NE(wire.find(".activate(\"launcher-token-1\", wl_surface@"), std::string::npos) << wire.substr(0, 4000);
    compositor.tell("close", {"Input probe"});
    probe.waitForExit(10);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandActivation, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
