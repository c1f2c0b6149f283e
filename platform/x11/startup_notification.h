// The launcher's startup notification (freedesktop.org's startup-notification protocol): a
// program started from a desktop's launcher finds its launch's id in DESKTOP_STARTUP_ID. Its
// first window shown carries it as _NET_STARTUP_ID, which tells the window manager that this
// window is what was launched (and may take the focus), and once it is mapped the program says
// the launch is complete ("remove"), so the launcher stops its busy cursor. The variable leaves
// the environment, so that programs this one starts do not present it again.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

class StartupNotification {
public:
    // Before the first window shown is mapped: takes the id and writes it on the window.
    void beforeFirstMap(Display* display, ::Window window);
    // After it: the launch is complete.
    void afterFirstMap(Display* display, ::Window root, ::Window window);

private:
    bool taken_ = false;
    std::string id_;  // empty: launched without one
};

}  // namespace platform::x11
