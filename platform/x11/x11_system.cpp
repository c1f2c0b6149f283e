// The window table's small slots: the screen size from RandR, the host's monotonic counter, the
// cursor, raw mouse registration, the message box and picture decoding.
#include "x11_windows.h"
#include "platform/host/image_decoding.h"
#include "platform/host/monotonic_counter.h"
#include "message_box.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>

namespace platform::x11 {
namespace {

// The primary output's size, or the first lit output's when none is primary; {0, 0} without RandR.
SIZE randrPrimarySize(Display* display, ::Window root)
{
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return {0, 0};
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return {0, 0};
    SIZE size{0, 0};
    const RROutput primary = XRRGetOutputPrimary(display, root);
    for (int index = -1; index < resources->noutput && size.cx == 0; ++index) {
        const RROutput output = index < 0 ? primary : resources->outputs[index];
        if (output == None)
            continue;
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
        if (!info)
            continue;
        if (info->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
                size = {static_cast<LONG>(crtc->width), static_cast<LONG>(crtc->height)};
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return size;
}

}  // namespace

SIZE X11Windows::screenSize()
{
    Display* x = display();
    const SIZE primary = randrPrimarySize(x, connection().root());
    if (primary.cx > 0 && primary.cy > 0)
        return primary;
    return {DisplayWidth(x, connection().screen()), DisplayHeight(x, connection().screen())};
}

std::int64_t X11Windows::performanceCounter()
{
    return host::monotonicCounter();
}

std::int64_t X11Windows::performanceFrequency()
{
    return host::monotonicCountsPerSecond;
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
    rawMouseSelected_ = XISelectEvents(x, connection().root(), &mask, 1) == Success;
    XFlush(x);
    return rawMouseSelected_;
}

int X11Windows::messageBox(HWND owner, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    Display* x = connection().tryDisplay();
    if (!x)
        return IDOK;
    const HostWindow* ownerWindow = findWindow(owner);
    showMessageBox(x, ownerWindow ? ownerWindow->xWindow : None, caption, text);
    return IDOK;
}

bool X11Windows::decodeImage(const std::string& hostPath, DecodedImage& image)
{
    return host::decodeImageFile(hostPath, image);
}

}  // namespace platform::x11
