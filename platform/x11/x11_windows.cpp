// The model's windows as X windows: creation with WM_CLASS, title and the close protocol,
// re-creation with the pixel format's visual, placement, visibility, minimising, the
// borderless full-screen form and activation, with or without a window manager.
#include "x11_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {
namespace {

constexpr long windowEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                              PointerMotionMask | FocusChangeMask | StructureNotifyMask | ExposureMask;

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
bool operator!=(const RECT& a, const RECT& b) { return !(a == b); }

// NOTE: X refuses windows of size 0; the model keeps the size it was given.
unsigned int atLeastOne(LONG length) { return static_cast<unsigned int>(std::max<LONG>(length, 1)); }

bool resizable(const WindowState& state) { return state.style & WS_THICKFRAME; }

// Pins the size (the platform's fixed frames cannot be resized by the user) and makes the
// position name the client area itself, whatever frame a window manager adds.
void writeSizeHints(Display* x, ::Window xWindow, const WindowState& state) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    const RECT& client = state.clientRect;
    hints->flags = PPosition | PSize | PWinGravity;
    hints->x = client.left;
    hints->y = client.top;
    hints->width = static_cast<int>(atLeastOne(client.right - client.left));
    hints->height = static_cast<int>(atLeastOne(client.bottom - client.top));
    hints->win_gravity = StaticGravity;
    if (!resizable(state)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = hints->width;
        hints->min_height = hints->max_height = hints->height;
    }
    XSetWMNormalHints(x, xWindow, hints);
    XFree(hints);
}

void sendToWindowManager(Display* x, ::Window xWindow, Atom message, long first, long second) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    event.xclient.data.l[3] = 1;  // the request comes from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

bool X11Driver::createXWindow(HostWindow& window, Visual* visual, int depth) {
    Display* x = display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = windowEvents;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    unsigned long mask = CWEventMask | CWBackPixmap | CWBorderPixel;
    if (visual) {
        window.colormap = XCreateColormap(x, connection().root(), visual, AllocNone);
        attributes.colormap = window.colormap;
        mask |= CWColormap;
    }
    const RECT& client = window.state.clientRect;
    const bool created = withoutXErrors(x, [&] {
        window.xWindow = XCreateWindow(x, connection().root(), client.left, client.top,
                                       atLeastOne(client.right - client.left), atLeastOne(client.bottom - client.top),
                                       0, visual ? depth : CopyFromParent, InputOutput,
                                       visual ? visual : CopyFromParent, mask, &attributes);
    });
    if (!created) {
        if (window.xWindow) XDestroyWindow(x, window.xWindow);
        if (window.colormap) XFreeColormap(x, window.colormap);
        window.xWindow = None;
        window.colormap = None;
        return false;
    }
    std::vector<char> className(window.state.className.begin(), window.state.className.end());
    className.push_back('\0');
    XClassHint classHint{className.data(), className.data()};
    XSetClassHint(x, window.xWindow, &classHint);
    Atom deleteWindow = connection().atoms().wmDeleteWindow;
    XSetWMProtocols(x, window.xWindow, &deleteWindow, 1);
    writeSizeHints(x, window.xWindow, window.state);
    window.placed = client;
    window.mapped = false;
    window.fullScreen = false;
    window.topmost = false;
    window.title.clear();
    applyTitle(window);
    return true;
}

void X11Driver::applyTitle(HostWindow& window) {
    if (window.title == window.state.title) return;
    Display* x = display();
    window.title = window.state.title;
    XStoreName(x, window.xWindow, window.title.c_str());
    XChangeProperty(x, window.xWindow, connection().atoms().netWmName, connection().atoms().utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(window.title.data()),
                    static_cast<int>(window.title.size()));
}

void X11Driver::applyNetState(HostWindow& window, Atom property, bool on) {
    Display* x = display();
    if (window.mapped) {
        sendToWindowManager(x, window.xWindow, connection().atoms().netWmState, on ? 1 : 0, static_cast<long>(property));
        return;
    }
    // Before mapping, the window manager reads the state from the property.
    std::vector<Atom> states;
    if (window.fullScreen) states.push_back(connection().atoms().netWmStateFullscreen);
    if (window.topmost) states.push_back(connection().atoms().netWmStateAbove);
    XChangeProperty(x, window.xWindow, connection().atoms().netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

void X11Driver::applyPlacement(HostWindow& window) {
    Display* x = display();
    const WindowState& state = window.state;
    const bool managed = connection().hasWindowManager();
    const SIZE screen = screenSize();
    const RECT wholeScreen{0, 0, screen.cx, screen.cy};
    const bool fullScreen = (state.style & WS_POPUP) && state.windowRect == wholeScreen;

    if (managed && fullScreen != window.fullScreen) {
        window.fullScreen = fullScreen;
        applyNetState(window, connection().atoms().netWmStateFullscreen, fullScreen);
    }
    if (managed && state.topmost != window.topmost) {
        window.topmost = state.topmost;
        applyNetState(window, connection().atoms().netWmStateAbove, state.topmost);
    }
    if (state.clientRect != window.placed && !(managed && fullScreen)) {
        window.placed = state.clientRect;
        writeSizeHints(x, window.xWindow, state);
        XMoveResizeWindow(x, window.xWindow, state.clientRect.left, state.clientRect.top,
                          atLeastOne(state.clientRect.right - state.clientRect.left),
                          atLeastOne(state.clientRect.bottom - state.clientRect.top));
    }

    // Without a window manager a minimised window is simply not shown.
    const bool shown = state.visible && (managed || !state.minimized);
    if (shown && !window.mapped) {
        XMapWindow(x, window.xWindow);
        window.mapped = true;
    } else if (!shown && window.mapped) {
        if (managed)
            XWithdrawWindow(x, window.xWindow, connection().screen());
        else
            XUnmapWindow(x, window.xWindow);
        window.mapped = false;
    }
    if (managed && window.mapped && state.minimized) XIconifyWindow(x, window.xWindow, connection().screen());
    if (!managed && window.mapped && state.topmost && !window.topmost) XRaiseWindow(x, window.xWindow);
    if (!managed) window.topmost = state.topmost;
    XFlush(x);
}

void X11Driver::releaseXWindow(HostWindow& window) {
    Display* x = display();
    // NOTE: on the platform a context stays usable after its window is destroyed, until it is
    // released; GLX needs the drawable for that long.
    if (window.xWindow == currentDrawable_) {
        XUnmapWindow(x, window.xWindow);
        retiredWindows_.emplace_back(window.xWindow, window.colormap);
    } else {
        XDestroyWindow(x, window.xWindow);
        if (window.colormap) XFreeColormap(x, window.colormap);
    }
    window.xWindow = None;
    window.colormap = None;
    XFlush(x);
}

void X11Driver::destroyRetiredWindows() {
    Display* x = display();
    for (auto retired = retiredWindows_.begin(); retired != retiredWindows_.end();) {
        if (retired->first == currentDrawable_) {
            ++retired;
            continue;
        }
        XDestroyWindow(x, retired->first);
        if (retired->second) XFreeColormap(x, retired->second);
        retired = retiredWindows_.erase(retired);
    }
}

bool X11Driver::createWindow(const WindowState& state) {
    HostWindow window;
    window.state = state;
    if (!createXWindow(window, nullptr, 0)) return false;
    windows_[state.handle] = window;
    XFlush(display());
    return true;
}

void X11Driver::destroyWindow(HWND handle) {
    HostWindow* window = findWindow(handle);
    if (!window) return;
    releaseXWindow(*window);
    windows_.erase(handle);
}

void X11Driver::windowChanged(const WindowState& state) {
    HostWindow* window = findWindow(state.handle);
    if (!window) return;
    window->state = state;
    applyTitle(*window);
    applyPlacement(*window);
}

bool X11Driver::activateWindow(const WindowState& state) {
    HostWindow* window = findWindow(state.handle);
    // NOTE: the platform activates the foreground program's window when it is shown; the
    // X focus follows so that the keyboard reaches it.
    if (!window || !window->mapped) return true;
    Display* x = display();
    if (connection().hasWindowManager())
        sendToWindowManager(x, window->xWindow, connection().atoms().netActiveWindow, 1, CurrentTime);
    else
        withoutXErrors(x, [&] { XSetInputFocus(x, window->xWindow, RevertToParent, CurrentTime); });
    XFlush(x);
    return true;
}

bool X11Driver::setPixelFormat(HWND handle, int format) {
    HostWindow* window = findWindow(handle);
    if (!window || !drawsToWindow(configs()[static_cast<std::size_t>(format - 1)])) return false;
    Display* x = display();
    XVisualInfo* visual = glx::library().glXGetVisualFromFBConfig(x, configs()[static_cast<std::size_t>(format - 1)]);
    if (!visual) return false;
    // NOTE: an X window's visual is fixed when it is created, so the window is made anew.
    const bool wasMapped = window->mapped;
    HostWindow replacement;
    replacement.state = window->state;
    const bool created = createXWindow(replacement, visual->visual, visual->depth);
    XFree(visual);
    if (!created) return false;
    releaseXWindow(*window);
    *window = replacement;
    window->pixelFormat = format;
    if (wasMapped) applyPlacement(*window);
    XFlush(x);
    return true;
}

}  // namespace platform::x11
