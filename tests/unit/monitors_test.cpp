// The monitors as a Windows program sees them: the primary's top-left is (0, 0), the screen
// metrics describe the primary and the whole desktop, and a change of monitors while the
// program runs. Where the windows land on a real X server is the screens layer's to show.
#include "sim/sim.h"
#include "support/sim_fixture.h"

#include <string>
#include <vector>

namespace {

using sim::HostMonitor;

RECT at(LONG x, LONG y, LONG width, LONG height)
{
    return {x, y, x + width, y + height};
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Metrics {
    int cx, cy;         // SM_CXSCREEN, SM_CYSCREEN
    int x, y;           // SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN
    int width, height;  // SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN
    int monitors;       // SM_CMONITORS
};

Metrics metricsNow()
{
    return {GetSystemMetrics(SM_CXSCREEN),        GetSystemMetrics(SM_CYSCREEN),
            GetSystemMetrics(SM_XVIRTUALSCREEN),  GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
            GetSystemMetrics(SM_CMONITORS)};
}

void expectMetrics(const Metrics& expected)
{
    const Metrics seen = metricsNow();
    EXPECT_EQ(seen.cx, expected.cx);
    EXPECT_EQ(seen.cy, expected.cy);
    EXPECT_EQ(seen.x, expected.x);
    EXPECT_EQ(seen.y, expected.y);
    EXPECT_EQ(seen.width, expected.width);
    EXPECT_EQ(seen.height, expected.height);
    EXPECT_EQ(seen.monitors, expected.monitors);
}

struct LayoutCase {
    const char* name;
    std::vector<HostMonitor> host;
    Metrics metrics;
};

class MonitorMetrics : public SimFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MonitorMetrics, DescribeThePrimaryAndTheDesktopAroundIt)
{
    sim::setMonitors(GetParam().host);
    expectMetrics(GetParam().metrics);
}

// The rows marked "Wine" are what a Win32 program reads under Wine on Xorg's dummy driver with
// real outputs (tests/windows/monitor_probe.cpp, tools/record-monitors.sh).
INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorMetrics,
    ::testing::Values(
        LayoutCase{"OneMonitor", {{at(0, 0, 1920, 1080), true}}, {1920, 1080, 0, 0, 1920, 1080, 1}},
        LayoutCase{"PrimaryLeft",
                   {{at(0, 0, 1920, 1080), true}, {at(1920, 0, 1280, 1024), false}},
                   {1920, 1080, 0, 0, 3200, 1080, 2}},
        LayoutCase{"WinePrimaryRight",
                   {{at(0, 0, 1280, 1024), false}, {at(1280, 0, 1920, 1080), true}},
                   {1920, 1080, -1280, 0, 3200, 1080, 2}},
        LayoutCase{"WineThePrimaryMovedToTheLeftMonitor",
                   {{at(0, 0, 1280, 1024), true}, {at(1280, 0, 1920, 1080), false}},
                   {1280, 1024, 0, 0, 3200, 1080, 2}},
        LayoutCase{"PrimaryBelowAnother",
                   {{at(0, 0, 1920, 1080), false}, {at(0, 1080, 1920, 1080), true}},
                   {1920, 1080, 0, -1080, 1920, 2160, 2}},
        LayoutCase{"DifferentSizesOffsetVertically",
                   {{at(0, 0, 2560, 1440), true}, {at(2560, 360, 1920, 1080), false}},
                   {2560, 1440, 0, 0, 4480, 1440, 2}},
        LayoutCase{"NoneMarkedTheOneAtTheHostsOrigin",
                   {{at(1920, 0, 1280, 1024), false}, {at(0, 0, 1920, 1080), false}},
                   {1920, 1080, 0, 0, 3200, 1080, 2}},
        LayoutCase{"NoneMarkedNoneAtTheOriginTheFirst",
                   {{at(100, 50, 800, 600), false}, {at(900, 50, 800, 600), false}},
                   {800, 600, 0, 0, 1600, 600, 2}},
        LayoutCase{"MirroredOutputsCountOnce",
                   {{at(0, 0, 1920, 1080), false}, {at(0, 0, 1920, 1080), true}, {at(1920, 0, 1920, 1080), false}},
                   {1920, 1080, 0, 0, 3840, 1080, 2}},
        LayoutCase{"AnEmptyMonitorIsLeftOut",
                   {{at(0, 0, 0, 0), true}, {at(0, 0, 1280, 720), false}},
                   {1280, 720, 0, 0, 1280, 720, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

RECT outerRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

struct DisplayChange {
    HWND window;
    WPARAM depth;
    LPARAM size;
};
std::vector<DisplayChange> displayChanges;

LRESULT CALLBACK recordDisplayChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DISPLAYCHANGE)
        displayChanges.push_back({window, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class MonitorChange : public ApplicationFixture {
protected:
    void SetUp() override
    {
        displayChanges.clear();
        sim::setMonitors({{at(0, 0, 1920, 1080), true}, {at(1920, 0, 1280, 1024), false}});
        ASSERT_TRUE(application.createWindow());
        ShowWindow(application.hWnd, SW_SHOWDEFAULT);
        drainMessages();
    }
};

// NOTE: Wine 8 sends no WM_DISPLAYCHANGE for a change made outside it (an output added,
// removed or made the primary); the platform sends it to every top-level window, with the
// desktop's bits per pixel and the primary's new size.
TEST_F(MonitorChange, SendsDisplayChangeToEveryWindowWithThePrimarysNewSize)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = recordDisplayChange;
    windowClass.lpszClassName = "DisplayChangeRecorder";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    HWND windows[2];
    for (HWND& window : windows) {
        window = CreateWindowExA(0, "DisplayChangeRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }

    sim::changeMonitors({{at(0, 0, 1920, 1080), false}, {at(1920, 0, 1280, 1024), true}});
    drainMessages();
    ASSERT_EQ(displayChanges.size(), 2u);
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(displayChanges[index].window, windows[index]);
        EXPECT_EQ(displayChanges[index].depth, 32u);
        EXPECT_EQ(displayChanges[index].size, MAKELPARAM(1280, 1024));
    }
    expectMetrics({1280, 1024, -1920, 0, 3200, 1080, 2});
    for (HWND window : windows)
        DestroyWindow(window);
}

// The window stays where it was on the host: when the primary moves, its screen coordinates
// follow, and the next full screen covers the new primary.
TEST_F(MonitorChange, KeepsTheWindowInPlaceAndTheNextFullScreenCoversTheNewPrimary)
{
    const RECT before = outerRect(application.hWnd);
    sim::changeMonitors({{at(0, 0, 1920, 1080), false}, {at(1920, 0, 1280, 1024), true}});
    drainMessages();
    const RECT after = outerRect(application.hWnd);
    EXPECT_EQ(after.left, before.left - 1920);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);

    application.toggleFullScreen();
    drainMessages();
    EXPECT_TRUE(sameRect(outerRect(application.hWnd), at(0, 0, 1280, 1024)));
    EXPECT_EQ(application.windowWidth, 1280);
    EXPECT_EQ(application.windowHeight, 1024);
}

TEST_F(MonitorChange, AMonitorRemovedShrinksTheDesktop)
{
    sim::changeMonitors({{at(0, 0, 1920, 1080), true}});
    drainMessages();
    expectMetrics({1920, 1080, 0, 0, 1920, 1080, 1});
}

}  // namespace
