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
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using harness::Program;
using wayland::Compositor;
using wayland::Told;

// The sizes that the toplevel configures in WIRE ask, in order.
std::vector<std::pair<int, int>> configures(const std::string& wire)
{
    static const std::regex configure(R"(xdg_toplevel@\d+\.configure\((\d+), (\d+), array)");
    std::vector<std::pair<int, int>> sizes;
    for (std::sregex_iterator match(wire.begin(), wire.end(), configure), end; match != end; ++match)
        sizes.emplace_back(std::stoi((*match)[1]), std::stoi((*match)[2]));
    return sizes;
}

// The last window geometry that the program set in WIRE (x, y, width, height), or none.
std::vector<int> lastWindowGeometry(const std::string& wire)
{
    static const std::regex geometry(R"(set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    std::vector<int> last;
    for (std::sregex_iterator match(wire.begin(), wire.end(), geometry), end; match != end; ++match)
        last = {std::stoi((*match)[1]), std::stoi((*match)[2]), std::stoi((*match)[3]), std::stoi((*match)[4])};
    return last;
}

class WaylandFullScreen : public ::testing::TestWithParam<const char*> {
protected:
    Compositor compositor{wayland::stateOf(GetParam())};
};

TEST_P(WaylandFullScreen, TheCompositorGivesTheWholeOutputAndTheContentComesBackAtItsWindowedSize)
{
    SKIP_UNLESS_TOLD(compositor.keys({"wait:0"}));
    Program program(LUMAREL_PROGRAM, LUMAREL_BUILD_DIR,
                    wayland::with(compositor.clientSettings(), {"LUMAREL_PLATFORM=wayland", "WAYLAND_DEBUG=client"}));
    // Shown and drawing: a configure answered, and frames since.
    ASSERT_TRUE(harness::waitUntil([&] { return !configures(program.errors()).empty(); }, 30)) << "never configured";
    harness::waitUntil([] { return false; }, 1.5);
    std::size_t mark = program.errors().size();
    ASSERT_EQ(compositor.keys({"Alt_L+Return"}).told, Told::done);
    EXPECT_TRUE(harness::waitUntil(
        [&] {
            const auto asked = configures(program.errors().substr(mark));
            return std::find(asked.begin(), asked.end(), std::make_pair(1920, 1080)) != asked.end();
        },
        5))
        << "full screen is not the whole output";
    harness::waitUntil([] { return false; }, 1.0);
    mark = program.errors().size();
    ASSERT_EQ(compositor.keys({"Alt_L+Return"}).told, Told::done);
    harness::waitUntil([] { return false; }, 1.5);
    // The window's box: the content from (0, 0) at 960x540, below a title bar where there is one.
    const std::vector<int> box = lastWindowGeometry(program.errors().substr(mark));
    ASSERT_EQ(box.size(), 4u) << "no window geometry set after full screen";
    EXPECT_EQ(box[0], 0);
    EXPECT_LE(box[1], 0);
    EXPECT_EQ(box[2], 960);
    EXPECT_EQ(box[1] + box[3], 540) << "a box of " << box[2] << "x" << box[3] << " from " << box[1];
    ASSERT_EQ(compositor.keys({"Escape"}).told, Told::done);
    EXPECT_EQ(program.waitForExit(20), 0);
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandFullScreen, ::testing::Values("weston", "sway", "kwin", "mutter"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
