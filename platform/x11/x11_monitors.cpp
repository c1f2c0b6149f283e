// Reads the monitors from RandR 1.5, RandR's outputs and CRTCs, or Xinerama, in that order of
// preference: each later one only where the server lacks the earlier.
#include "platform/driver/rectangles.h"
#include "x11_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace platform::x11 {
namespace {

// Turns three kinds of monitor report into one list of rectangles, each with a primary flag; right
// and bottom are exclusive. The result of queryRandR() is passed to readHostMonitors(), which
// picks a single reader by version and does not try another if that reader returns nothing. Each
// reader frees what Xlib allocated for it before it returns the list. xineramaIndexOf() goes back
// to the Xinerama list whatever reader was used, because it needs that list's numbering.
RECT rectAt(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

std::vector<host::HostMonitor> randrMonitors(Display* display, ::Window root)
{
    std::vector<host::HostMonitor> monitors;
    int count = 0;
    // True leaves out monitors that are not active.
    XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
    for (int index = 0; list && index < count; ++index)
        monitors.push_back(
            {rectAt(list[index].x, list[index].y, list[index].width, list[index].height), list[index].primary != 0});
    if (list)
        XRRFreeMonitors(list);
    return monitors;
}

std::vector<host::HostMonitor> randrCrtcs(Display* display, ::Window root)
{
    std::vector<host::HostMonitor> monitors;
    // The Current variant returns what the server already knows and does not make it probe the
    // outputs again, which can be slow.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return monitors;
    // Stays None when there is no primary output or it is not driven by a CRTC; then no monitor is
    // marked as primary.
    RRCrtc primaryCrtc = None;
    if (const RROutput primary = XRRGetOutputPrimary(display, root)) {
        if (XRROutputInfo* info = XRRGetOutputInfo(display, resources, primary)) {
            primaryCrtc = info->crtc;
            XRRFreeOutputInfo(info);
        }
    }
    for (int index = 0; index < resources->ncrtc; ++index) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[index]);
        if (!crtc)
            continue;
        if (crtc->mode != None && crtc->noutput > 0)
            monitors.push_back({rectAt(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height)),
                                resources->crtcs[index] == primaryCrtc});
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return monitors;
}

std::vector<host::HostMonitor> xineramaScreens(Display* display)
{
    std::vector<host::HostMonitor> monitors;
    int eventBase = 0, errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
        return monitors;
    int count = 0;
    XineramaScreenInfo* screens = XineramaQueryScreens(display, &count);
    // Xinerama marks no primary; its first screen is the one a desktop treats as such.
    for (int index = 0; screens && index < count; ++index)
        monitors.push_back(
            {rectAt(screens[index].x_org, screens[index].y_org, screens[index].width, screens[index].height),
             index == 0});
    if (screens)
        XFree(screens);
    return monitors;
}

}  // namespace

RandR queryRandR(Display* display)
{
    RandR randr;
    int errorBase = 0;
    // A failed version query counts as no RandR at all, so both the reader choice and event
    // selection skip it.
    if (!XRRQueryExtension(display, &randr.eventBase, &errorBase) ||
        !XRRQueryVersion(display, &randr.major, &randr.minor))
        randr.eventBase = -1;
    return randr;
}

std::vector<host::HostMonitor> readHostMonitors(Display* display, ::Window root, const RandR& randr)
{
    if (randr.eventBase < 0)
        return xineramaScreens(display);
    // Version 1.6 goes to the monitor list, 1.4 to the CRTCs and 1.1 on to Xinerama.
    if (randr.major > 1 || randr.minor >= 5)
        return randrMonitors(display, root);
    if (randr.minor >= 2)
        return randrCrtcs(display, root);
    return xineramaScreens(display);
}

int xineramaIndexOf(Display* display, const RECT& rootRect)
{
    int index = -1;
    const std::vector<host::HostMonitor> screens = xineramaScreens(display);
    for (std::size_t at = 0; at < screens.size() && index < 0; ++at) {
        const RECT& screen = screens[at].rect;
        // Only an exact match counts. When mirrored screens share a rectangle, the lowest index
        // wins because the loop stops there.
        if (screen == rootRect)
            index = static_cast<int>(at);
    }
    return index;
}

}  // namespace platform::x11
