// Lays the host's monitors out as the platform's screen coordinates, around the primary.
#include "platform/host/monitor_layout.h"
#include "platform/driver/rectangles.h"

#include <algorithm>

namespace platform::host {
namespace {

// The right and bottom edges are exclusive, so where two monitors touch, a point on the shared
// edge belongs to just one of them: x = 1920 is outside 0..1920 and inside 1920..3840.
bool holds(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

RECT moved(const RECT& rect, LONG dx, LONG dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

RECT MonitorLayout::toHost(const RECT& rect) const
{
    return moved(rect, origin.x, origin.y);
}

RECT MonitorLayout::fromHost(const RECT& rect) const
{
    return moved(rect, -origin.x, -origin.y);
}

POINT MonitorLayout::fromHost(POINT point) const
{
    return {point.x - origin.x, point.y - origin.y};
}

MonitorLayout layOutMonitors(const std::vector<HostMonitor>& reported, SIZE hostScreen)
{
    std::vector<HostMonitor> monitors;
    for (const HostMonitor& monitor : reported) {
        if (monitor.rect.right <= monitor.rect.left || monitor.rect.bottom <= monitor.rect.top)
            continue;
        // Only an identical rectangle counts as a repeat; monitors that merely overlap both stay.
        // The kept entry takes over the repeat's primary mark, which would otherwise be lost with
        // it.
        const auto twin = std::find_if(monitors.begin(), monitors.end(),
                                       [&](const HostMonitor& kept) { return kept.rect == monitor.rect; });
        if (twin == monitors.end())
            monitors.push_back(monitor);
        else
            twin->primary = twin->primary || monitor.primary;
    }
    // From here on the list has at least one entry, which the front() calls below and in primary()
    // rely on.
    if (monitors.empty())
        monitors.push_back({{0, 0, hostScreen.cx, hostScreen.cy}, true});

    auto primary = std::find_if(monitors.begin(), monitors.end(), [](const HostMonitor& m) { return m.primary; });
    if (primary == monitors.end())
        primary = std::find_if(monitors.begin(), monitors.end(), [](const HostMonitor& m) {
            return holds(m.rect, POINT{0, 0});
        });
    if (primary == monitors.end())
        primary = monitors.begin();
    // Moves the primary to the front and keeps the others in their reported order: A, B, C with C
    // primary becomes C, A, B, where a swap would give C, B, A.
    std::rotate(monitors.begin(), primary, primary + 1);

    MonitorLayout layout;
    // The origin must be set before the loop, since fromHost subtracts it. With the primary at
    // (1920, 0), a monitor at host x 0..1920 comes out at -1920..0.
    layout.origin = {monitors.front().rect.left, monitors.front().rect.top};
    // Primary is decided by index alone, so if the host marked several, just the first marked
    // stays primary.
    for (std::size_t index = 0; index < monitors.size(); ++index)
        layout.monitors.push_back({layout.fromHost(monitors[index].rect), index == 0});
    return layout;
}

// Order counts: the same monitors listed differently compare unequal. Lists of different lengths
// are unequal too.
bool operator==(const MonitorLayout& a, const MonitorLayout& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
           std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(),
                      [](const Monitor& x, const Monitor& y) { return x.rect == y.rect && x.primary == y.primary; });
}

}  // namespace platform::host
