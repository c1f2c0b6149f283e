// The host's monitors as the X server reports them, in root-window coordinates.
#pragma once

#include "platform/host/monitor_layout.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

// RandR as the server offers it: its first event, or -1 without RandR, and its version.
struct RandR {
    int eventBase = -1;
    int major = 0;
    int minor = 0;
};
RandR queryRandR(Display* display);

// RandR 1.5's monitors; before 1.5, the lit CRTCs of RandR's outputs (the primary output's
// CRTC marked); without RandR, Xinerama's screens. Empty when none of them answers.
std::vector<host::HostMonitor> readHostMonitors(Display* display, ::Window root, const RandR& randr);

// The index under which Xinerama (and so _NET_WM_FULLSCREEN_MONITORS) lists the monitor at this
// rectangle of the root window; -1 when Xinerama does not list it.
int xineramaIndexOf(Display* display, const RECT& rootRect);

}  // namespace platform::x11
