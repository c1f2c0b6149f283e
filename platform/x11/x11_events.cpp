// X events into the model: keys by keycode (the model names them with the server's layout),
// pointer motion, buttons and wheel, XInput2 raw motion, focus as activation with the keyboard
// as it is then, the close box, the placement, frame and iconic state that a window manager
// gives, and the end of a window that another client destroys. Waiting blocks on the
// connection without using the processor, until a key repeat of the driver's own is due.
#include "platform/driver/rectangles.h"
#include "x11_windows.h"
#include "platform/driver/input_feed.h"
#include "platform/driver/window_events.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace platform::x11 {
namespace {

void feedButton(HWND window, const XButtonEvent& event, bool down)
{
    switch (event.button) {
    case Button1:
        feed::mouseButton(window, feed::MouseButton::left, down, event.x, event.y);
        break;
    case Button2:
        feed::mouseButton(window, feed::MouseButton::middle, down, event.x, event.y);
        break;
    case Button3:
        feed::mouseButton(window, feed::MouseButton::right, down, event.x, event.y);
        break;
    // The wheel's notches come as presses (and releases) of buttons 4 and 5.
    case Button4:
        if (down)
            feed::mouseWheel(window, WHEEL_DELTA, event.x, event.y);
        break;
    case Button5:
        if (down)
            feed::mouseWheel(window, -WHEEL_DELTA, event.x, event.y);
        break;
    default:
        break;
    }
}

// The four CARDINALs left, right, top, bottom of _NET_FRAME_EXTENTS, as a frame's insets.
bool readFrameExtents(Display* x, ::Window window, Atom property, RECT& insets)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(x, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                         &remaining, &data) == Success &&
                      type == XA_CARDINAL && format == 32 && count == 4;
    if (read) {
        const long* extents = reinterpret_cast<const long*>(data);
        const auto inset = [&](int index) { return static_cast<LONG>(extents[index]); };
        insets = {inset(0), inset(2), inset(1), inset(3)};
    }
    if (data)
        XFree(data);
    return read;
}

bool changesActivation(const XFocusChangeEvent& event)
{
    return event.mode != NotifyGrab && event.mode != NotifyUngrab && event.detail != NotifyInferior &&
           event.detail != NotifyPointer;
}

}  // namespace

void X11Windows::pollEvents()
{
    Display* x = display();
    keyboard_.start(x);
    while (XPending(x)) {
        XEvent event;
        XNextEvent(x, &event);
        // The release of a repeat is dropped, so the press reaches the model as a repeat.
        if (event.type == KeyRelease && isRepeatRelease(x, event.xkey))
            continue;
        handle(event);
    }
    keyboard_.feedRepeats();
    holdScreenSaver();
}

// Until the connection has something, or a key repeat of the driver's own is due.
void X11Windows::waitEvents()
{
    // NOTE: the model takes a deactivation from the queue after the events that brought it:
    // the last look before the program sleeps sees it.
    holdScreenSaver();
    Display* x = display();
    if (XPending(x))
        return;
    pollfd connectionFd{ConnectionNumber(x), POLLIN, 0};
    while (poll(&connectionFd, 1, keyboard_.repeatWaitMs()) < 0 && errno == EINTR) {
    }
}

void X11Windows::handleRawMotion(XEvent& event)
{
    Display* x = display();
    if (event.xcookie.extension != connection().xinputOpcode() || !XGetEventData(x, &event.xcookie))
        return;
    if (event.xcookie.evtype == XI_RawMotion) {
        const RawPointer::Motion motion = rawPointer_.motionOf(x, *static_cast<const XIRawEvent*>(event.xcookie.data));
        feed::rawMouseMotion(motion.x, motion.y, motion.flags);
    }
    XFreeEventData(x, &event.xcookie);
}

void X11Windows::handle(XEvent& event)
{
    if (event.type == GenericEvent) {
        handleRawMotion(event);
        return;
    }
    if (keyboard_.handleXkbEvent(display(), event))
        return;
    if (event.xany.window == connection().root()) {
        if (event.type == ConfigureNotify ||
            (randr_.eventBase >= 0 && event.type == randr_.eventBase + RRScreenChangeNotify))
            monitorsMayHaveChanged(event);
        return;
    }
    const HWND handle = windowOf(event.xany.window);
    HostWindow* window = findWindow(handle);
    if (!window)
        return;
    const bool managed = connection().hasWindowManager();

    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        keyboard_.noteGroup(event.xkey);
        feed::keyAt(handle, event.xkey.keycode, event.type == KeyPress);
        keyboard_.keyChanged(display(), handle, event.xkey.keycode, event.type == KeyPress);
        break;
    case MotionNotify:
        feed::mouseMove(handle, event.xmotion.x, event.xmotion.y);
        break;
    case ButtonPress:
    case ButtonRelease:
        feedButton(handle, event.xbutton, event.type == ButtonPress);
        break;
    case FocusIn:
    case FocusOut:
        // Keys released or pressed while another window or a grab had the keyboard: the key
        // states follow the keyboard before the window hears it is active, as on the platform.
        // NOTE: a window manager that switches windows with Alt+Tab may give the focus back
        // while it still grabs the keyboard, and Alt goes up in its grab: the focus that
        // comes back as the grab ends brings the key states up to date once more.
        if (event.type == FocusIn && event.xfocus.detail != NotifyPointer)
            feed::keyboardState(keyboard_.hostKeyboard(display()));
        if (event.type == FocusOut)
            keyboard_.stopRepeat();
        if (!changesActivation(event.xfocus))
            break;
        if (event.type == FocusIn)
            restoreFromOutside(*window);
        feed::activation(handle, event.type == FocusIn);
        break;
    case ClientMessage:
        if (event.xclient.message_type == connection().atoms().wmProtocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == connection().atoms().wmDeleteWindow)
            feed::closeRequested(handle);
        break;
    case ConfigureNotify:
        handleConfigure(*window, event.xconfigure);
        break;
    case PropertyNotify:
        if (event.xproperty.atom == connection().atoms().netFrameExtents)
            handleFrameExtents(*window);
        break;
    case ReparentNotify:
        window->frame = event.xreparent.parent == connection().root() ? None : event.xreparent.parent;
        break;
    case MapNotify:
        restoreFromOutside(*window);
        break;
    case UnmapNotify:
        // Unmapped by someone else: a window manager iconified it, or, without one, a client
        // took it off the screen, which leaves it as minimised as the program's own unmapping.
        if (window->mapped && window->state.visible && !window->state.minimized) {
            if (managed)
                window->iconified = true;
            else
                window->mapped = false;
            window->state.minimized = true;
            feed::clientAreaChanged(handle, window->state.clientRect, true);
        }
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window != window->xWindow)
            break;
        // The window is gone: the model destroys its window too, as the platform does when a
        // window's owner ends it, and the program learns of it through WM_DESTROY.
        window->xWindow = None;
        window->goneFromHost = true;
        feed::windowDestroyed(handle);
        break;
    default:
        break;
    }
}

void X11Windows::handleConfigure(HostWindow& window, const XConfigureEvent& event)
{
    const bool managed = connection().hasWindowManager();
    // Without a window manager only this program moves its windows, and the model knows.
    if (!managed && !event.send_event)
        return;
    // A window manager's synthetic event gives the position on the screen (ICCCM); a real
    // one, once the window sits in the manager's frame, only the size.
    const bool onScreen = event.send_event || window.frame == None;
    RECT client{window.state.clientRect.left, window.state.clientRect.top, 0, 0};
    if (onScreen) {
        const POINT position = layout().fromHost(POINT{event.x, event.y});
        client.left = position.x, client.top = position.y;
    }
    client.right = client.left + event.width;
    client.bottom = client.top + event.height;

    auto& pending = window.pendingPlacements;
    const auto answered = std::find_if(pending.begin(), pending.end(), [&](const RECT& asked) {
        return asked.right - asked.left == event.width && asked.bottom - asked.top == event.height &&
               (!onScreen || (asked.left == client.left && asked.top == client.top));
    });
    if (answered != pending.end()) {
        client = *answered;
        const bool latest = answered + 1 == pending.end();
        pending.erase(pending.begin(), answered + 1);
        // NOTE: toggling full screen asks for several placements in a row; a window manager
        // answers each, late. Only the answer to the last one says where the window is.
        if (!latest)
            return;
    }
    if (window.state.minimized || client == window.state.clientRect)
        return;
    window.placed = window.state.clientRect = client;
    feed::clientAreaChanged(window.state.handle, client, false);
}

void X11Windows::handleFrameExtents(HostWindow& window)
{
    RECT insets{};
    if (!readFrameExtents(display(), window.xWindow, connection().atoms().netFrameExtents, insets))
        return;
    // NOTE: the extents follow a change of style late; a frame that the style cannot have
    // (none around a caption, one around a popup) belongs to the style before.
    const bool framed = window.state.style & (WS_CAPTION | WS_THICKFRAME);
    const bool drawn = insets.left || insets.top || insets.right || insets.bottom;
    if (framed != drawn)
        return;
    feed::frameChanged(window.state.handle, insets);
}

// Shown again by someone else: a window manager restoring an iconic window, or, without one,
// a client mapping (and focusing) the window that the program's minimising unmapped.
void X11Windows::restoreFromOutside(HostWindow& window)
{
    window.mapped = true;
    window.iconified = false;
    if (!window.state.minimized)
        return;
    window.state.minimized = false;
    feed::clientAreaChanged(window.state.handle, window.state.clientRect, false);
}

}  // namespace platform::x11
