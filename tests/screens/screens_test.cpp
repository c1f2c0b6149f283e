// The program on several monitors, one ctest row per layout and window manager (the row's
// server and monitors come from ctest, tools/desktop.sh or tools/xorg-dummy.sh): the client
// area half the primary and centred on it, full screen exactly the primary and back, and a
// change of the layout while the program runs, after which full screen covers the new primary.
// The row: LUMAREL_SCREENS_PRIMARY (the primary's x,y,width,height on the root window),
// LUMAREL_SCREENS_CHANGE (the command that changes the layout) and LUMAREL_SCREENS_CHANGED_PRIMARY,
// LUMAREL_SCREENS_RESTORE (the command that brings the row's layout back).
#include <gtest/gtest.h>

#include "integration/x11_harness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using harness::Geometry;

std::string setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

Geometry geometryOf(const std::string& text)
{
    Geometry geometry{0, 0, 0, 0};
    char comma = 0;
    std::istringstream in(text);
    in >> geometry.left >> comma >> geometry.top >> comma >> geometry.width >> comma >> geometry.height;
    return geometry;
}

// Half the monitor in each direction, centred on it, as the program places its window.
Geometry centredOn(const Geometry& monitor)
{
    const int width = monitor.width / 2, height = monitor.height / 2;
    return {monitor.left + (monitor.width - width) / 2, monitor.top + (monitor.height - height) / 2, width, height};
}

std::string describe(const Geometry& g)
{
    return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.left) + "+" +
           std::to_string(g.top);
}

bool run(const std::string& command)
{
    return !command.empty() && std::system(command.c_str()) == 0;
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        primary = geometryOf(setting("LUMAREL_SCREENS_PRIMARY"));
        ASSERT_GT(primary.width, 0) << "the row names no primary monitor";
        window = x.waitForWindow("Lumarel", 30);
        ASSERT_NE(window, None) << program.errors();
    }

    // The row's layout back for the next test.
    void TearDown() override
    {
        if (layoutChanged) {
            EXPECT_TRUE(run(setting("LUMAREL_SCREENS_RESTORE")));
        }
    }

    bool placedAt(const Geometry& expected)
    {
        return harness::waitUntil([&] { return x.geometry(window) == expected; }, 10);
    }

    void toggleFullScreen() { x.pressKeys({XK_Alt_L, XK_Return}); }

    // A window manager announces itself on the root window (EWMH).
    bool managed()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const Atom check = XInternAtom(x.display(), "_NET_SUPPORTING_WM_CHECK", False);
        XGetWindowProperty(x.display(), DefaultRootWindow(x.display()), check, 0, 1, False, AnyPropertyType, &type,
                           &format, &count, &remaining, &data);
        if (data)
            XFree(data);
        return count == 1;
    }

    void expectFullScreenOnAndBack(const Geometry& monitor)
    {
        ASSERT_TRUE(placedAt(centredOn(monitor))) << "the window is at " << describe(x.geometry(window));
        toggleFullScreen();
        EXPECT_TRUE(placedAt(monitor)) << "full screen came out " << describe(x.geometry(window));
        toggleFullScreen();
        EXPECT_TRUE(placedAt(centredOn(monitor))) << "back at " << describe(x.geometry(window));
    }

    harness::XDisplay x;
    harness::Program program{LUMAREL_PROGRAM};
    ::Window window = None;
    Geometry primary{0, 0, 0, 0};
    bool layoutChanged = false;
};

TEST_F(Screens, TheWindowIsCentredOnThePrimaryAndFullScreenCoversExactlyIt)
{
    expectFullScreenOnAndBack(primary);
    x.pressKeys({XK_Escape});
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

// The program keeps running, its next full screen covers the new primary, and it comes back
// in its windowed form.
TEST_F(Screens, ALayoutChangeWhileItRunsMovesTheNextFullScreenToTheNewPrimary)
{
    const Geometry changed = geometryOf(setting("LUMAREL_SCREENS_CHANGED_PRIMARY"));
    ASSERT_TRUE(placedAt(centredOn(primary)));
    layoutChanged = true;
    ASSERT_TRUE(run(setting("LUMAREL_SCREENS_CHANGE")));
    // A window manager may move the window onto the monitors as they are now (openbox does).
    harness::waitUntil([] { return false; }, 1.0);
    const Geometry before = x.geometry(window);
    toggleFullScreen();
    EXPECT_TRUE(placedAt(changed)) << "full screen came out " << describe(x.geometry(window));
    toggleFullScreen();
    // A window manager puts the window back on a monitor of its choice (icewm: the one it was
    // full screen on); without one it comes back exactly where it was.
    if (managed()) {
        EXPECT_TRUE(harness::waitUntil(
            [&] { return x.geometry(window).width == before.width && x.geometry(window).height == before.height; }, 10))
            << "back at " << describe(x.geometry(window));
    } else {
        EXPECT_TRUE(placedAt(before)) << "back at " << describe(x.geometry(window));
    }
    x.pressKeys({XK_Escape});
    EXPECT_EQ(program.waitForExit(20), 0) << program.errors();
}

}  // namespace
