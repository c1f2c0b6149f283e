// Full screen and back as the program's side of the wire shows it (libwayland's log of the
// messages it sends and gets): the compositor's configure of the whole output after Alt+Enter,
// and after the next the window's content at its windowed size again, below the title bar of
// libdecor's decorations where the client draws them (mutter). Mutter lists no windows and
// takes no screenshots, so the wire is what tells its sizes; the rows that list windows check
// the same through the compositor too (wayland_test.cpp).
#include <gtest/gtest.h>

#include "compositor.h"
#include "integration/x11_harness.h"
#include "rows.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using harness::Program;
using wayland::Compositor;
using wayland::Told;

// The lines of WIRE that hold WHAT, each from just after it.
std::vector<std::string> after(const std::string& wire, const std::string& what)
{
    std::vector<std::string> found;
    std::istringstream lines(wire);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t at = line.find(what); at != std::string::npos)
            found.push_back(line.substr(at + what.size()));
    return found;
}

// The sizes that the toplevel configures in WIRE ask, in order (the only configures with a
// size and an array of states).
std::vector<std::pair<int, int>> configures(const std::string& wire)
{
    std::vector<std::pair<int, int>> sizes;
    for (const std::string& rest : after(wire, ".configure("))
        if (int width = 0, height = 0; std::sscanf(rest.c_str(), "%d, %d, array", &width, &height) == 2)
            sizes.emplace_back(width, height);
    return sizes;
}

// The last window geometry that the program set in WIRE (x, y, width, height), or none.
std::vector<int> lastWindowGeometry(const std::string& wire)
{
    std::vector<int> last;
    for (const std::string& rest : after(wire, "set_window_geometry("))
        if (int x = 0, y = 0, width = 0, height = 0;
            std::sscanf(rest.c_str(), "%d, %d, %d, %d", &x, &y, &width, &height) == 4)
            last = {x, y, width, height};
    return last;
}

using WaylandFullScreen = wayland::RowCheck<>;

TEST_P(WaylandFullScreen, TheCompositorGivesTheWholeOutputAndTheContentComesBackAtItsWindowedSize)
{
    SKIP_UNLESS_TOLD(compositor.keys({"wait:0"}));
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                    wayland::with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland", "WAYLAND_DEBUG=client"}));
    // Shown and drawing, which it does once it has the focus.
    ASSERT_TRUE(harness::waitUntil([&] { return !configures(program.errors()).empty(); }, 30)) << "never configured";
    ASSERT_TRUE(wayland::drawing(program)) << "never given the focus";
    std::size_t mark = program.errors().size();
    ASSERT_TOLD(compositor.keys({"Alt_L+Return"}));
    EXPECT_TRUE(harness::waitUntil(
        [&] {
            const auto asked = configures(program.errors().substr(mark));
            return std::find(asked.begin(), asked.end(), std::make_pair(1920, 1080)) != asked.end();
        },
        5))
        << "full screen is not the whole output";
    harness::waitUntil([] { return false; }, 1.0);
    mark = program.errors().size();
    ASSERT_TOLD(compositor.keys({"Alt_L+Return"}));
    harness::waitUntil([] { return false; }, 1.5);
    // The window's box: the content from (0, 0) at 960x540, below a title bar where there is one.
    const std::vector<int> box = lastWindowGeometry(program.errors().substr(mark));
    ASSERT_EQ(box.size(), 4u) << "no window geometry set after full screen";
    EXPECT_EQ(box[0], 0);
    EXPECT_LE(box[1], 0);
    EXPECT_EQ(box[2], 960);
    EXPECT_EQ(box[1] + box[3], 540) << "a box of " << box[2] << "x" << box[3] << " from " << box[1];
    ASSERT_TOLD(compositor.keys({"Escape"}));
    EXPECT_EQ(program.waitForExit(20), 0);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandFullScreen, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
