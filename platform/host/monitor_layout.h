// The host's monitors as the platform numbers the screen: the primary monitor's top-left is
// (0, 0) and every other monitor lies around it, left of or above it at negative coordinates.
// Shared by the drivers, which keep the host's own coordinates (X's root window) to themselves.
#pragma once

#include "platform/driver/window_driver.h"

#include <vector>

namespace platform::host {

// A monitor as the host reports it, in the host's coordinates.
struct HostMonitor {
    RECT rect{};
    bool primary = false;
};

struct MonitorLayout {
    std::vector<Monitor> monitors;  // screen coordinates, the primary first
    POINT origin{};                 // the primary's top-left in host coordinates

    RECT toHost(const RECT& rect) const;
    RECT fromHost(const RECT& rect) const;
    POINT fromHost(POINT point) const;
    const Monitor& primary() const { return monitors.front(); }
};

// Empty monitors are left out and a monitor that another repeats (mirrored outputs) counts
// once. The primary is the one the host marks, else the one holding the host's (0, 0), else
// the first. Without any monitor the whole host screen is the one monitor.
MonitorLayout layOutMonitors(const std::vector<HostMonitor>& monitors, SIZE hostScreen);

bool operator==(const MonitorLayout& a, const MonitorLayout& b);

}  // namespace platform::host
