// The window table's small slots: the monitors and their changes, the cursor, raw mouse
// registration and the message box.
#include "x11_windows.h"
#include "platform/driver/window_events.h"
#include "message_box.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <vector>

namespace platform::x11 {

// Serves requests about the host from state kept in the window table, asking the server only when
// that state is unset or has to change. The first call of layout() selects the change events and
// fills the cached layout, on which monitors() and messageBox() rely. From then on
// monitorsMayHaveChanged() replaces it, and shifts the stored client areas when the origin moves.
std::vector<Monitor> X11Windows::monitors()
{
    return layout().monitors;
}

const host::MonitorLayout& X11Windows::layout()
{
    if (!layoutRead_) {
        Display* x = display();
        randr_ = queryRandR(x);
        // NOTE: RandR 1.5 tells of a changed monitor list only by reconfiguring the root window.
        XSelectInput(x, connection().root(), StructureNotifyMask);
        if (randr_.eventBase >= 0)
            XRRSelectInput(x, connection().root(), RRScreenChangeNotifyMask);
        // Read after the events are selected, so a change in between is still announced.
        layout_ = readLayout();
        layoutRead_ = true;
    }
    return layout_;
}

host::MonitorLayout X11Windows::readLayout()
{
    Display* x = display();
    const SIZE root{DisplayWidth(x, connection().screen()), DisplayHeight(x, connection().screen())};
    return host::layOutMonitors(readHostMonitors(x, connection().root(), randr_), root);
}

void X11Windows::monitorsMayHaveChanged(XEvent& event)
{
    // Refreshes the screen size that Xlib caches and readLayout() gets from DisplayWidth and
    // DisplayHeight. It runs even before the first read, which will use that size too.
    XRRUpdateConfiguration(&event);
    if (!layoutRead_)
        return;
    const host::MonitorLayout before = layout_;
    layout_ = readLayout();
    if (layout_ == before)
        return;
    // The X windows stay where they are on the root window; their screen coordinates follow
    // the primary's top-left.
    if (layout_.origin.x != before.origin.x || layout_.origin.y != before.origin.y) {
        std::vector<HWND> handles;
        for (const auto& [handle, window] : windows_)
            handles.push_back(handle);
        // Going over copied handles and looking each one up again stays valid even if a feed call
        // alters windows_.
        for (HWND handle : handles) {
            HostWindow* window = findWindow(handle);
            if (!window)
                continue;
            // Old layout to root window, then root window to new layout: if the primary's left
            // edge goes from 0 to 1920, a window at 100 is now at -1820.
            const RECT client = layout_.fromHost(before.toHost(window->state.clientRect));
            // Setting both keeps applyPlacement() from taking this for a move and sending a
            // request to the server.
            window->placed = window->state.clientRect = client;
            feed::clientAreaChanged(handle, client, window->state.minimized);
        }
    }
    feed::displayChanged();
}

HostWindow* X11Windows::findWindow(HWND window)
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

HWND X11Windows::windowOf(::Window xWindow) const
{
    for (const auto& [handle, window] : windows_)
        if (window.xWindow == xWindow)
            return handle;
    return nullptr;
}

void X11Windows::setCursorVisible(bool visible)
{
    Display* x = display();
    // XFixes reports an error for a show without an earlier hide, so only real changes are sent.
    if (visible == !cursorHidden_)
        return;
    if (visible)
        XFixesShowCursor(x, connection().root());
    else
        XFixesHideCursor(x, connection().root());
    cursorHidden_ = !visible;
    XFlush(x);
}

bool X11Windows::registerRawMouse(HWND)
{
    Display* x = display();
    if (connection().xinputOpcode() < 0)
        return false;
    if (rawMouseSelected_)
        return true;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    // Raw events are selected on the root window, whatever the target. A failure leaves the flag
    // false, and the next call tries again.
    rawMouseSelected_ = XISelectEvents(x, connection().root(), &mask, 1) == Success;
    XFlush(x);
    return rawMouseSelected_;
}

int X11Windows::messageBox(HWND owner, const char* text, const char* caption, UINT)
{
    // The text is written out before the display is tried, so it is not lost when there is none.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    Display* x = connection().tryDisplay();
    if (!x)
        return IDOK;
    const HostWindow* ownerWindow = findWindow(owner);
    showMessageBox(x, ownerWindow ? ownerWindow->xWindow : None, layout().toHost(layout().primary().rect), caption,
                   text);
    return IDOK;
}

}  // namespace platform::x11
