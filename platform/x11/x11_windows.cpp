// The model's windows as X windows: creation with the window manager's hints, re-creation
// with the pixel format's visual, placement, visibility, minimising, the borderless
// full-screen form and activation, with or without a window manager.
#include "platform/driver/model.h"
#include "platform/driver/rectangles.h"
#include "x11_windows.h"
#include "window_icon.h"
#include "window_manager_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace platform::x11 {
namespace {

constexpr long windowEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                              FocusChangeMask | StructureNotifyMask | ExposureMask | PropertyChangeMask;

// A window manager may drop or merge requests; past this many unanswered ones the oldest go.
constexpr std::size_t pendingPlacementLimit = 8;

// NOTE: X refuses windows of size 0; the model keeps the size it was given.
unsigned int atLeastOne(LONG length)
{
    return static_cast<unsigned int>(std::max<LONG>(length, 1));
}

void sendToWindowManager(Display* x, ::Window xWindow, Atom message, long first, long second)
{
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

// A window manager will answer with this client area; answers to earlier requests are history.
void expectPlacement(HostWindow& window, const RECT& client)
{
    if (window.pendingPlacements.size() == pendingPlacementLimit)
        window.pendingPlacements.erase(window.pendingPlacements.begin());
    window.pendingPlacements.push_back(client);
}

}  // namespace

bool X11Windows::createXWindow(HostWindow& window, Visual* visual, int depth)
{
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
    const RECT client = layout().toHost(window.state.clientRect);
    const bool created = withoutXErrors(x, [&] {
        window.xWindow =
            XCreateWindow(x, connection().root(), client.left, client.top, atLeastOne(client.right - client.left),
                          atLeastOne(client.bottom - client.top), 0, visual ? depth : CopyFromParent, InputOutput,
                          visual ? visual : CopyFromParent, mask, &attributes);
    });
    if (!created) {
        if (window.xWindow)
            XDestroyWindow(x, window.xWindow);
        if (window.colormap)
            XFreeColormap(x, window.colormap);
        window.xWindow = None;
        window.colormap = None;
        return false;
    }
    ownWindowMade(window.xWindow);
    writeIdentity(x, window.xWindow, window.state);
    writeStyleHints(x, window.xWindow, window.state, client);
    window.hintedStyle = window.state.style;
    window.placed = window.state.clientRect;
    window.mapped = false;
    window.iconWritten = false;
    window.iconified = false;
    window.fullScreen = false;
    window.topmost = false;
    window.frame = None;
    window.pendingPlacements.clear();
    window.title.clear();
    applyTitle(window);
    return true;
}

void X11Windows::applyTitle(HostWindow& window)
{
    if (window.title == window.state.title)
        return;
    Display* x = display();
    window.title = window.state.title;
    writeTitle(x, window.xWindow, window.title);
}

void X11Windows::applyNetState(HostWindow& window, Atom property, bool on)
{
    Display* x = display();
    if (window.mapped) {
        sendToWindowManager(x, window.xWindow, connection().atoms().netWmState, on ? 1 : 0,
                            static_cast<long>(property));
        return;
    }
    // Before mapping, the window manager reads the state from the property.
    std::vector<Atom> states;
    if (window.fullScreen)
        states.push_back(connection().atoms().netWmStateFullscreen);
    if (window.topmost)
        states.push_back(connection().atoms().netWmStateAbove);
    XChangeProperty(x, window.xWindow, connection().atoms().netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

void X11Windows::requestPlacement(HostWindow& window, const RECT& client)
{
    const RECT onRoot = layout().toHost(client);
    XMoveResizeWindow(display(), window.xWindow, onRoot.left, onRoot.top, atLeastOne(onRoot.right - onRoot.left),
                      atLeastOne(onRoot.bottom - onRoot.top));
    if (connection().hasWindowManager())
        expectPlacement(window, client);
}

void X11Windows::place(HostWindow& window, bool managedFullScreen)
{
    const WindowState& state = window.state;
    window.placed = state.clientRect;
    // In full screen a window manager places the window itself, on the monitor it is told of.
    if (managedFullScreen && askForPrimaryMonitor(window))
        expectPlacement(window, state.clientRect);
    else
        requestPlacement(window, state.clientRect);
}

bool X11Windows::askForPrimaryMonitor(HostWindow& window)
{
    Display* x = display();
    const Atom fullScreenMonitors = connection().atoms().netWmFullscreenMonitors;
    if (!window.mapped || !connection().windowManagerSupports(fullScreenMonitors))
        return false;
    const long index = xineramaIndexOf(x, layout().toHost(layout().primary().rect));
    if (index < 0)
        return false;
    // The monitors of the top, bottom, left and right edges: all the primary.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.xWindow;
    event.xclient.message_type = fullScreenMonitors;
    event.xclient.format = 32;
    for (int edge = 0; edge < 4; ++edge)
        event.xclient.data.l[edge] = index;
    event.xclient.data.l[4] = 1;  // the request comes from an application
    XSendEvent(x, connection().root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return true;
}

void X11Windows::applyPlacement(HostWindow& window)
{
    Display* x = display();
    const WindowState& state = window.state;
    const bool managed = connection().hasWindowManager();
    const bool fullScreen = isFullScreenForm(state.style, state.windowRect, layout().primary().rect);
    const bool moved = state.clientRect != window.placed;

    // The hints go first: a window manager holds the window to the size limits it knows.
    if (state.style != window.hintedStyle || moved) {
        window.hintedStyle = state.style;
        writeStyleHints(x, window.xWindow, state, layout().toHost(state.clientRect));
    }
    // Entering full screen, the window goes where the model has it first: a window manager
    // fills the monitor that holds the window.
    const bool entering = managed && fullScreen && !window.fullScreen;
    if (moved && entering)
        place(window, true);
    if (managed && fullScreen != window.fullScreen) {
        window.fullScreen = fullScreen;
        applyNetState(window, connection().atoms().netWmStateFullscreen, fullScreen);
    }
    if (managed && state.topmost != window.topmost) {
        window.topmost = state.topmost;
        applyNetState(window, connection().atoms().netWmStateAbove, state.topmost);
    }
    if (moved && !entering)
        place(window, managed && fullScreen);

    // Without a window manager a minimised window is simply not shown.
    const bool shown = state.visible && (managed || !state.minimized);
    if (shown && !window.mapped) {
        // NOTE: the icon only for a window that is shown: the GL start-up's hidden windows
        // would each carry its pictures to the server for nothing.
        if (!window.iconWritten)
            writeIcon(x, window.xWindow, connection().atoms().netWmIcon);
        window.iconWritten = true;
        startup_.beforeFirstMap(x, window.xWindow);
        XMapWindow(x, window.xWindow);
        startup_.afterFirstMap(x, connection().root(), window.xWindow);
        window.mapped = true;
        window.iconified = false;
    } else if (!shown && window.mapped) {
        if (managed)
            XWithdrawWindow(x, window.xWindow, connection().screen());
        else
            XUnmapWindow(x, window.xWindow);
        window.mapped = false;
    }
    if (managed && window.mapped && state.minimized != window.iconified) {
        window.iconified = state.minimized;
        // Mapping an iconic window asks the window manager to show it again (ICCCM).
        if (state.minimized)
            XIconifyWindow(x, window.xWindow, connection().screen());
        else
            XMapWindow(x, window.xWindow);
    }
    if (!managed && window.mapped && state.topmost && !window.topmost)
        XRaiseWindow(x, window.xWindow);
    if (!managed)
        window.topmost = state.topmost;
    XFlush(x);
}

void X11Windows::releaseXWindow(HostWindow& window)
{
    // Another client destroyed it already: only what is ours is left.
    if (window.xWindow == None) {
        if (window.colormap)
            XFreeColormap(display(), window.colormap);
    } else {
        retirement_.retire(window.xWindow, window.colormap);
    }
    window.xWindow = None;
    window.colormap = None;
    XFlush(display());
}

// NOTE: the X window is made when the window first needs one: at SetPixelFormat with the
// format's visual, or when it is shown without a format. A window of the GL start-up, which
// gets a pixel format and is never shown, is so made once, and its hidden moves cost nothing.
bool X11Windows::createWindow(const WindowState& state)
{
    HostWindow window;
    window.state = state;
    windows_[state.handle] = window;
    return true;
}

void X11Windows::destroyWindow(HWND handle)
{
    HostWindow* window = findWindow(handle);
    if (!window)
        return;
    releaseXWindow(*window);
    windows_.erase(handle);
}

void X11Windows::windowChanged(const WindowState& state)
{
    HostWindow* window = findWindow(state.handle);
    if (!window)
        return;
    window->state = state;
    if (window->xWindow == None && (window->goneFromHost || !state.visible || !createXWindow(*window, nullptr, 0)))
        return;
    applyTitle(*window);
    applyPlacement(*window);
    holdScreenSaver();
}

void X11Windows::holdScreenSaver()
{
    const HostWindow* active = findWindow(model::activeWindow());
    screenSaver_.hold(display(),
                      active && active->mapped &&
                          isFullScreenForm(active->state.style, active->state.windowRect, layout().primary().rect));
}

bool X11Windows::activateWindow(const WindowState& state)
{
    HostWindow* window = findWindow(state.handle);
    // NOTE: the platform activates the foreground program's window when it is shown; the
    // X focus follows so that the keyboard reaches it.
    if (!window || !window->mapped)
        return true;
    Display* x = display();
    if (connection().hasWindowManager())
        sendToWindowManager(x, window->xWindow, connection().atoms().netActiveWindow, 1, CurrentTime);
    else
        ignoringXErrors(x, [&] { XSetInputFocus(x, window->xWindow, RevertToParent, CurrentTime); });
    XFlush(x);
    return true;
}

Drawable X11Windows::drawableOf(HWND handle)
{
    const HostWindow* window = findWindow(handle);
    if (!window || window->xWindow == None)
        return {};
    return {window->xWindow, window->pixelFormat};
}

bool X11Windows::remakeWithVisual(HWND handle, int pixelFormat, Visual* visual, int depth)
{
    HostWindow* window = findWindow(handle);
    if (!window || window->goneFromHost)
        return false;
    if (window->xWindow == None) {
        if (!createXWindow(*window, visual, depth))
            return false;
        window->pixelFormat = pixelFormat;
        XFlush(display());
        return true;
    }
    const bool wasMapped = window->mapped;
    HostWindow replacement;
    replacement.state = window->state;
    if (!createXWindow(replacement, visual, depth))
        return false;
    releaseXWindow(*window);
    *window = replacement;
    window->pixelFormat = pixelFormat;
    if (wasMapped)
        applyPlacement(*window);
    XFlush(display());
    return true;
}

}  // namespace platform::x11
