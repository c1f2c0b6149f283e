// The one connection to the X server: opened on first use, with the atoms the driver uses,
// whether a window manager runs, and X errors caught instead of ending the process.
#pragma once

#include "platform/driver/window_driver.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, netWmName, utf8String, netWmState, netWmStateFullscreen, netWmStateAbove,
        netActiveWindow, netWmWindowType, netWmWindowTypeDialog, netWmWindowTypeNormal, netWmPid, netFrameExtents,
        motifWmHints, netSupportingWmCheck, netSupported, netWmFullscreenMonitors, netWmIcon;
};

// NOTE: the connection is never closed; process exit ends it. XCloseDisplay would unload
// Mesa's driver before the sanitizers' leak check, which then could not tell the driver's
// own leaks (it keeps a buffer of each window it drew) from ours.
class DisplayConnection {
public:
    // The display; without one, "platform: cannot open X display ..." and exit code 1.
    Display* display();
    // The display, or null when none can be opened (nothing is printed).
    Display* tryDisplay();

    const Atoms& atoms() const { return atoms_; }
    ::Window root() const { return DefaultRootWindow(display_); }
    int screen() const { return DefaultScreen(display_); }
    // A window manager arranged the windows (reparents, focuses, decorates them) when the
    // display was opened.
    bool hasWindowManager() const { return windowManager_; }
    // The window manager lists the EWMH hint in _NET_SUPPORTED (read once, when first asked).
    bool windowManagerSupports(Atom hint);
    // The XInput2 extension's opcode, or -1 when the server has no XInput 2.0.
    int xinputOpcode() const { return xinputOpcode_; }
    // The server repeats a held key with presses alone (XkbSetDetectableAutoRepeat took).
    bool detectableAutoRepeat() const { return detectableAutoRepeat_; }

private:
    bool open();

    Display* display_ = nullptr;
    bool triedOpening_ = false;
    Atoms atoms_{};
    int xinputOpcode_ = -1;
    bool windowManager_ = false;
    bool detectableAutoRepeat_ = false;
    std::vector<Atom> supported_;
    bool supportedRead_ = false;
};

DisplayConnection& connection();

// Runs requests with X errors caught; true when the server reported none for them.
// NOTE: waits for the server once (XSync), so it is for set-up calls, not per frame.
template <typename Requests>
bool withoutXErrors(Display* display, Requests&& requests);

// Runs requests whose X errors tell the caller nothing it needs (a focus asked for before the
// window can take it): their errors are passed over whenever they come, and nothing waits.
template <typename Requests>
void ignoringXErrors(Display* display, Requests&& requests);

// A window of this program's own on the server. Another client may destroy it at any time,
// and the requests that meet it gone fail with BadWindow or BadDrawable: an expected end of the
// window, passed over, until the program destroys it itself with destroyOwnWindow. Those errors
// of later requests still report a fault.
void ownWindowMade(::Window window);
void destroyOwnWindow(Display* display, ::Window window);

// The catching itself, for withoutXErrors, and the requests to pass over, for ignoringXErrors.
void beginCatchingXErrors(Display* display);
bool endCatchingXErrors(Display* display);
void ignoreXErrorsOf(Display* display, unsigned long firstRequest, unsigned long endRequest);

template <typename Requests>
bool withoutXErrors(Display* display, Requests&& requests)
{
    beginCatchingXErrors(display);
    requests();
    return endCatchingXErrors(display);
}

template <typename Requests>
void ignoringXErrors(Display* display, Requests&& requests)
{
    const unsigned long first = NextRequest(display);
    requests();
    ignoreXErrorsOf(display, first, NextRequest(display));
}

}  // namespace platform::x11
