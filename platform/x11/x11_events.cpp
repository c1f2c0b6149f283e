// X events into the model: keys (keysyms as virtual-key codes), pointer motion, buttons and
// wheel, XInput2 raw motion, focus as activation, the close box, and the placement changes
// that a window manager makes. Waiting blocks on the connection without using the processor.
#include "x11_driver.h"
#include "../model/input_feed.h"
#include "keysym_table.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <poll.h>

#include <cerrno>
#include <cmath>

namespace platform::x11 {
namespace {

bool isKeypadDigit(KeySym keysym) { return (keysym >= XK_KP_0 && keysym <= XK_KP_9) || keysym == XK_KP_Decimal; }

UINT virtualKeyOf(XKeyEvent& event) {
    // With Num Lock on, the keypad gives digits (its second level); otherwise the cursor keys.
    const KeySym numeric = XLookupKeysym(&event, 1);
    if ((event.state & Mod2Mask) && isKeypadDigit(numeric)) return x11::virtualKeyOf(numeric);
    return x11::virtualKeyOf(XLookupKeysym(&event, 0));
}

void feedButton(HWND window, const XButtonEvent& event, bool down) {
    switch (event.button) {
    case Button1: feed::mouseButton(window, feed::MouseButton::left, down, event.x, event.y); break;
    case Button2: feed::mouseButton(window, feed::MouseButton::middle, down, event.x, event.y); break;
    case Button3: feed::mouseButton(window, feed::MouseButton::right, down, event.x, event.y); break;
    // The wheel's notches come as presses (and releases) of buttons 4 and 5.
    case Button4: if (down) feed::mouseWheel(window, WHEEL_DELTA, event.x, event.y); break;
    case Button5: if (down) feed::mouseWheel(window, -WHEEL_DELTA, event.x, event.y); break;
    default: break;
    }
}

bool changesActivation(const XFocusChangeEvent& event) {
    return event.mode != NotifyGrab && event.mode != NotifyUngrab && event.detail != NotifyInferior &&
           event.detail != NotifyPointer;
}

}  // namespace

void X11Driver::pollEvents() {
    Display* x = display();
    while (XPending(x)) {
        XEvent event;
        XNextEvent(x, &event);
        handle(event);
    }
}

void X11Driver::waitEvents() {
    Display* x = display();
    if (XPending(x)) return;
    pollfd connectionFd{ConnectionNumber(x), POLLIN, 0};
    while (poll(&connectionFd, 1, -1) < 0 && errno == EINTR) {
    }
}

void X11Driver::handleRawMotion(XEvent& event) {
    Display* x = display();
    if (event.xcookie.extension != connection().xinputOpcode() || !XGetEventData(x, &event.xcookie)) return;
    if (event.xcookie.evtype == XI_RawMotion) {
        const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
        double motion[2] = {0, 0};
        const double* value = raw->raw_values;
        for (int axis = 0; axis < raw->valuators.mask_len * 8 && axis < 2; ++axis)
            if (XIMaskIsSet(raw->valuators.mask, axis)) motion[axis] = *value++;
        feed::rawMouseMotion(std::lround(motion[0]), std::lround(motion[1]));
    }
    XFreeEventData(x, &event.xcookie);
}

void X11Driver::handle(XEvent& event) {
    if (event.type == GenericEvent) {
        handleRawMotion(event);
        return;
    }
    const HWND handle = windowOf(event.xany.window);
    HostWindow* window = findWindow(handle);
    if (!window) return;
    const bool managed = connection().hasWindowManager();

    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        if (const UINT key = virtualKeyOf(event.xkey)) feed::key(handle, key, event.type == KeyPress);
        break;
    case MotionNotify: feed::mouseMove(handle, event.xmotion.x, event.xmotion.y); break;
    case ButtonPress:
    case ButtonRelease: feedButton(handle, event.xbutton, event.type == ButtonPress); break;
    case FocusIn:
    case FocusOut:
        if (changesActivation(event.xfocus)) feed::activation(handle, event.type == FocusIn);
        break;
    case ClientMessage:
        if (event.xclient.message_type == connection().atoms().wmProtocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == connection().atoms().wmDeleteWindow)
            feed::closeRequested(handle);
        break;
    case ConfigureNotify: {
        // Without a window manager only this program moves its windows, and the model knows.
        if (!managed && !event.xconfigure.send_event) break;
        int left = 0, top = 0;
        ::Window child = None;
        XTranslateCoordinates(display(), window->xWindow, connection().root(), 0, 0, &left, &top, &child);
        const RECT client{left, top, left + event.xconfigure.width, top + event.xconfigure.height};
        const RECT& known = window->state.clientRect;
        if (window->state.minimized || (client.left == known.left && client.top == known.top &&
                                        client.right == known.right && client.bottom == known.bottom))
            break;
        window->placed = window->state.clientRect = client;
        feed::clientAreaChanged(handle, client, false);
        break;
    }
    case MapNotify:
        if (managed && window->state.minimized) {
            window->state.minimized = false;
            feed::clientAreaChanged(handle, window->state.clientRect, false);
        }
        break;
    case UnmapNotify:
        if (managed && window->mapped && window->state.visible && !window->state.minimized) {
            window->state.minimized = true;
            feed::clientAreaChanged(handle, window->state.clientRect, true);
        }
        break;
    default: break;
    }
}

}  // namespace platform::x11
