// Opens the X display, interns the atoms, finds XInput2 and installs the error handler that
// turns X errors into diagnostics (or, while caught, into a failed call) instead of an exit.
#include "display_connection.h"
#include "platform/driver/diagnostics.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::x11 {
namespace {

// The errors of requests from this serial on are caught while catching; errors of requests in
// the passed-over ranges [first, end) are dropped.
bool catching = false;
unsigned long catchingFrom = 0;
int caughtErrors = 0;
std::vector<std::pair<unsigned long, unsigned long>> passedOver;
// The program's own windows, each with the first request whose errors about it are faults again.
constexpr unsigned long notDestroyedYet = ~0ul;
std::map<::Window, unsigned long> ownWindows;

bool goneFromOutside(const XErrorEvent& error)
{
    if (error.error_code != BadWindow && error.error_code != BadDrawable)
        return false;
    const auto window = ownWindows.find(error.resourceid);
    return window != ownWindows.end() && error.serial < window->second;
}

int reportXError(Display* display, XErrorEvent* error)
{
    if (catching && error->serial >= catchingFrom) {
        ++caughtErrors;
        return 0;
    }
    for (const auto& [first, end] : passedOver)
        if (error->serial >= first && error->serial < end)
            return 0;
    if (goneFromOutside(*error))
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    diagnostic(Diagnostic::xError, std::string(text) + " (request " + std::to_string(error->request_code) + "." +
                                       std::to_string(error->minor_code) + ")");
    return 0;
}

int xinputOpcodeOf(Display* display)
{
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return -1;
    // NOTE: a client that speaks XInput 2.0 gets no raw motion while the pointer is grabbed,
    // and pressing a button grabs it: dragging would move nothing. From 2.1 on, raw events
    // come during grabs too, as WM_INPUT does on the platform.
    int major = 2, minor = 2;
    return XIQueryVersion(display, &major, &minor) == Success ? opcode : -1;
}

// The atoms of one property of the root window (an EWMH list), empty when it has none.
std::vector<Atom> rootAtoms(Display* x, Atom property, Atom type, long most)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(x, DefaultRootWindow(x), property, 0, most, False, type, &actualType, &format, &count,
                           &remaining, &data) == Success &&
        actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        atoms.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return atoms;
}

}  // namespace

bool DisplayConnection::open()
{
    if (triedOpening_)
        return display_ != nullptr;
    triedOpening_ = true;
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return false;
    XSetErrorHandler(reportXError);
    struct Name {
        Atom Atoms::*atom;
        const char* name;
    };
    static constexpr Name names[] = {
        {&Atoms::wmProtocols, "WM_PROTOCOLS"},
        {&Atoms::wmDeleteWindow, "WM_DELETE_WINDOW"},
        {&Atoms::netWmName, "_NET_WM_NAME"},
        {&Atoms::utf8String, "UTF8_STRING"},
        {&Atoms::netWmState, "_NET_WM_STATE"},
        {&Atoms::netWmStateFullscreen, "_NET_WM_STATE_FULLSCREEN"},
        {&Atoms::netWmStateAbove, "_NET_WM_STATE_ABOVE"},
        {&Atoms::netActiveWindow, "_NET_ACTIVE_WINDOW"},
        {&Atoms::netWmWindowType, "_NET_WM_WINDOW_TYPE"},
        {&Atoms::netWmWindowTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
        {&Atoms::netWmWindowTypeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {&Atoms::netWmPid, "_NET_WM_PID"},
        {&Atoms::netFrameExtents, "_NET_FRAME_EXTENTS"},
        {&Atoms::netWmIcon, "_NET_WM_ICON"},
        {&Atoms::motifWmHints, "_MOTIF_WM_HINTS"},
        {&Atoms::netSupportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
        {&Atoms::netSupported, "_NET_SUPPORTED"},
        {&Atoms::netWmFullscreenMonitors, "_NET_WM_FULLSCREEN_MONITORS"},
    };
    // All at once: one round trip instead of one for each.
    constexpr int count = static_cast<int>(std::size(names));
    char* text[count];
    Atom interned[count];
    for (int index = 0; index < count; ++index)
        text[index] = const_cast<char*>(names[index].name);
    XInternAtoms(display_, text, count, False, interned);
    for (int index = 0; index < count; ++index)
        atoms_.*names[index].atom = interned[index];
    // Held keys repeat as key presses alone, as on the platform, not as release-press pairs;
    // where the server refuses, the events pair them (x11_keyboard.cpp).
    Bool detectable = False;
    detectableAutoRepeat_ = XkbSetDetectableAutoRepeat(display_, True, &detectable) && detectable;
    xinputOpcode_ = xinputOpcodeOf(display_);
    // A window manager runs while the root window names its check window.
    windowManager_ = rootAtoms(display_, atoms_.netSupportingWmCheck, XA_WINDOW, 1).size() == 1;
    return true;
}

Display* DisplayConnection::display()
{
    if (open())
        return display_;
    const char* name = std::getenv("DISPLAY");
    diagnostic(Diagnostic::cannotOpenDisplay, name && *name ? name : "(DISPLAY is not set)");
    std::exit(1);
}

Display* DisplayConnection::tryDisplay()
{
    return open() ? display_ : nullptr;
}

bool DisplayConnection::windowManagerSupports(Atom hint)
{
    if (!supportedRead_) {
        supportedRead_ = true;
        supported_ = rootAtoms(display_, atoms_.netSupported, XA_ATOM, 4096);
    }
    return std::find(supported_.begin(), supported_.end(), hint) != supported_.end();
}

DisplayConnection& connection()
{
    static DisplayConnection instance;
    return instance;
}

// NOTE: errors come in the order of their requests, so the requests before this one need no
// waiting for: an error of theirs that comes meanwhile is reported as it always is.
void beginCatchingXErrors(Display* display)
{
    catchingFrom = NextRequest(display);
    catching = true;
    caughtErrors = 0;
}

bool endCatchingXErrors(Display* display)
{
    XSync(display, False);
    catching = false;
    return caughtErrors == 0;
}

void ownWindowMade(::Window window)
{
    ownWindows[window] = notDestroyedYet;
}

void destroyOwnWindow(Display* display, ::Window window)
{
    XDestroyWindow(display, window);
    // Errors of the requests up to this one may still come; once the server has answered past
    // it, the window's entry is done with.
    const unsigned long answered = LastKnownRequestProcessed(display);
    for (auto own = ownWindows.begin(); own != ownWindows.end();)
        own = own->second <= answered ? ownWindows.erase(own) : std::next(own);
    ownWindows[window] = NextRequest(display);
}

void ignoreXErrorsOf(Display* display, unsigned long firstRequest, unsigned long endRequest)
{
    // A range is done with once the server has answered past it: its errors came before that.
    const unsigned long answered = LastKnownRequestProcessed(display);
    passedOver.erase(std::remove_if(passedOver.begin(), passedOver.end(),
                                    [&](const auto& range) { return range.second <= answered; }),
                     passedOver.end());
    if (endRequest > firstRequest)
        passedOver.emplace_back(firstRequest, endRequest);
}

}  // namespace platform::x11
