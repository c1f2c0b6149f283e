// Opens the X display, interns the atoms, finds XInput2 and installs the error handler that
// turns X errors into diagnostics (or, while caught, into a failed call) instead of an exit.
#include "display_connection.h"
#include "platform/driver/diagnostics.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

#include <cstdlib>
#include <string>

namespace platform::x11 {
namespace {

bool catching = false;
int caughtErrors = 0;

int reportXError(Display* display, XErrorEvent* error)
{
    if (catching) {
        ++caughtErrors;
        return 0;
    }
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

bool windowManagerRuns(Display* x)
{
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &remaining, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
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
    };
    for (const Name& name : names)
        atoms_.*name.atom = XInternAtom(display_, name.name, False);
    // Held keys repeat as key presses alone, as on the platform, not as release-press pairs;
    // where the server refuses, the events pair them (x11_keyboard.cpp).
    Bool detectable = False;
    detectableAutoRepeat_ = XkbSetDetectableAutoRepeat(display_, True, &detectable) && detectable;
    xinputOpcode_ = xinputOpcodeOf(display_);
    windowManager_ = windowManagerRuns(display_);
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

DisplayConnection& connection()
{
    static DisplayConnection instance;
    return instance;
}

void beginCatchingXErrors(Display* display)
{
    XSync(display, False);
    catching = true;
    caughtErrors = 0;
}

bool endCatchingXErrors(Display* display)
{
    XSync(display, False);
    catching = false;
    return caughtErrors == 0;
}

}  // namespace platform::x11
