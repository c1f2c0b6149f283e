// The test's side of the desktop: EWMH requests to the window manager and property reads.
#include "window_manager_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace desktop {
namespace {

// Requests first look for a running window manager through the check window named on the root.
// With one, they go to it as a client message or through Xlib's iconify call; without one, they
// act on the window directly. Property reads all pass through items, which returns an empty vector
// when the property is missing or has another type or format. Requests end in XSync, so the server
// has processed them on return, though a window manager may act on them later.
Atom atom(Display* x, const char* name)
{
    return XInternAtom(x, name, False);
}

bool managed(Display* x)
{
    return !windowManagerName(x).empty();
}

// The event names the client window but goes to the root with the substructure masks, since a
// window manager is the client that selects those there.
void sendToRoot(Display* x, ::Window window, const char* message, long first, long second = 0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(x, message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(x, False);
}

// A property's raw items, or nothing when the window has none of that type.
template <typename Item>
std::vector<Item> items(Display* x, ::Window window, const char* property, Atom wanted, int format)
{
    Atom type = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Item> result;
    // Xlib hands format 32 items over as C longs, even where long has 64 bits, so Item must match
    // that. The length counts four-byte units: at most 4096 bytes of the property are read.
    if (XGetWindowProperty(x, window, atom(x, property), 0, 1024, False, wanted, &type, &actualFormat, &count,
                           &remaining, &data) == Success &&
        type == wanted && actualFormat == format)
        result.assign(reinterpret_cast<Item*>(data), reinterpret_cast<Item*>(data) + count);
    // A property of the right type but another format still allocates data, so the release stands
    // outside the check.
    if (data)
        XFree(data);
    return result;
}

}  // namespace

std::string windowManagerName(Display* x)
{
    const auto check = items<::Window>(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32);
    if (check.empty())
        return {};
    const std::string name = text(x, check.front(), "_NET_WM_NAME");
    // The placeholder keeps the result non-empty, because managed takes an empty name to mean that
    // no window manager runs.
    return name.empty() ? "unnamed" : name;
}

void activate(Display* x, ::Window window)
{
    if (managed(x)) {
        sendToRoot(x, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);  // 2: a pager asks
        return;
    }
    if (!viewable(x, window)) {
        XMapWindow(x, window);
        XSync(x, False);
        // XSetInputFocus raises BadMatch on a window that is not viewable, so up to 100 round
        // trips wait for the mapping.
        for (int tries = 0; tries < 100 && !viewable(x, window); ++tries)
            XSync(x, False);
    }
    XSetInputFocus(x, window, RevertToParent, CurrentTime);
    XSync(x, False);
}

void minimise(Display* x, ::Window window)
{
    if (managed(x))
        XIconifyWindow(x, window, DefaultScreen(x));
    else
        XUnmapWindow(x, window);
    XSync(x, False);
}

void closeThroughWindowManager(Display* x, ::Window window)
{
    if (managed(x)) {
        // Here the timestamp comes first and the source second, the reverse of _NET_ACTIVE_WINDOW.
        sendToRoot(x, window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(x, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(x, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(x, window, False, NoEventMask, &event);
    XSync(x, False);
}

std::vector<std::string> atomNames(Display* x, ::Window window, const char* property)
{
    std::vector<std::string> names;
    for (Atom item : items<Atom>(x, window, property, XA_ATOM, 32)) {
        char* name = XGetAtomName(x, item);
        // An atom without a name becomes an empty string, so the names keep the positions of the
        // property's items.
        names.emplace_back(name ? name : "");
        if (name)
            XFree(name);
    }
    return names;
}

std::vector<long> cardinals(Display* x, ::Window window, const char* property, const char* type)
{
    return items<long>(x, window, property, atom(x, type), 32);
}

std::string text(Display* x, ::Window window, const char* property)
{
    const Atom wanted = std::string(property) == "WM_NAME" ? XA_STRING : atom(x, "UTF8_STRING");
    const auto bytes = items<char>(x, window, property, wanted, 8);
    return std::string(bytes.begin(), bytes.end());
}

bool viewable(Display* x, ::Window window)
{
    XWindowAttributes attributes{};
    // IsViewable also needs every ancestor mapped, so a window inside an unmapped frame does not
    // count.
    return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
}

// The display is borrowed and must stay open until the destructor has run.
OtherWindow::OtherWindow(Display* x)
    : x_(x), window_(XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 200, 100, 0, 0, 0))
{
    XStoreName(x_, window_, "elsewhere");
    XMapWindow(x_, window_);
    XSync(x_, False);
}

OtherWindow::~OtherWindow()
{
    XDestroyWindow(x_, window_);
    XSync(x_, False);
}

}  // namespace desktop
