// The X11 client libraries' functions that the driver calls, imported: they load with the
// driver's first X call (platform/host/imported_functions.h).
#include "platform/host/imported_functions.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace {

// Ties each function in the table to the shared library that exports it, by passing one of these
// names as an entry's first argument. An entry then gives the return type, the function, its typed
// parameters and the same a0, a1 and so on again as the arguments, so both lists must keep one
// order and count. XNextEvent, for example, pairs (Display* a0, XEvent* a1) with (a0, a1).
// ConnectionNumber, which waitEvents uses, needs no entry because it is an Xlib macro that reads
// the Display directly.
constexpr char libX11[] = "libX11.so.6";
// Serves a single entry, XGetXCBConnection, the bridge between the two client APIs: the driver
// holds a Display, but the xkbcommon functions at the end of the table take an xcb_connection_t.
// The pointer it returns is the Display's own connection, not a second one, so it stays valid only
// as long as the Display is open and must not be disconnected separately.
constexpr char libX11xcb[] = "libX11-xcb.so.1";
// XInput2, the source of raw motion. XIQueryVersion has to announce the client's version to the
// server before the other XInput2 requests, and XISelectEvents then asks for the events. These
// arrive as GenericEvent, and handleRawMotion fetches their payload with XGetEventData and
// XFreeEventData, which are core Xlib and so are listed under libX11. The array from XIQueryDevice
// goes back through XIFreeDeviceInfo, not XFree.
constexpr char libXi[] = "libXi.so.6";
// The entries cover two ways to describe the screens: XRRGetMonitors, and the older walk from
// screen resources to outputs and CRTCs. Each kind of result has its own XRRFree function, while
// XRRGetOutputPrimary returns a plain id with nothing to free. XRRQueryExtension yields the event
// base that handle() adds to RRScreenChangeNotify: that constant is 0, so with a base of 89 the
// event to look for has type 89. XRRUpdateConfiguration takes such an event and refreshes the
// screen size that Xlib caches.
constexpr char libXrandr[] = "libXrandr.so.2";
// Hiding the cursor is counted by the server for each client, so two calls of XFixesHideCursor
// need two of XFixesShowCursor before the cursor is back, and a show with no hide outstanding is
// answered with a BadMatch error. Callers therefore have to keep the two calls in balance. A hide
// ends with the connection that made it.
constexpr char libXfixes[] = "libXfixes.so.3";
// Xinerama gives screen rectangles without RandR's outputs and CRTCs. XineramaQueryScreens stores
// the number of entries through its second argument and returns null when Xinerama is not active,
// so the result needs a check before it is read. The library has no free function of its own: the
// array is released with XFree from libX11.
constexpr char libXinerama[] = "libXinerama.so.1";
// The screen saver extension. XScreenSaverSuspend with True holds the saver off until a matching
// call with False, and the calls nest: after two with True, one with False still leaves it
// suspended. Code that runs on every poll, as holdScreenSaver does, must therefore call it only
// when the wanted state changes. The server drops the suspension when the client disconnects.
constexpr char libXss[] = "libXss.so.1";
// Reads the server's keyboard layout into an xkbcommon keymap. The order matters:
// xkb_x11_setup_xkb_extension first, as the other two rely on XKB being set up on that connection,
// then the core keyboard's device id, which is -1 on failure, and then the keymap for that id,
// which is null on failure. The context passed in and the release of the keymap belong to the base
// libxkbcommon library, not to this one.
constexpr char libxkbcommonX11[] = "libxkbcommon-x11.so.0";

}  // namespace

// clang-format off
PLATFORM_IMPORTED_FUNCTION(libX11, XSizeHints*, XAllocSizeHints, (), ())
PLATFORM_IMPORTED_FUNCTION(libX11, int, XChangeProperty, (Display* a0, Window a1, Atom a2, Atom a3, int a4, int a5, const unsigned char* a6, int a7), (a0, a1, a2, a3, a4, a5, a6, a7))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XCheckIfEvent, (Display* a0, XEvent* a1, int (*a2) (Display*, XEvent*, XPointer), XPointer a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XClearWindow, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, Colormap, XCreateColormap, (Display* a0, Window a1, Visual* a2, int a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, GC, XCreateGC, (Display* a0, Drawable a1, unsigned long a2, XGCValues* a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, Window, XCreateWindow, (Display* a0, Window a1, int a2, int a3, unsigned int a4, unsigned int a5, unsigned int a6, int a7, unsigned int a8, Visual* a9, unsigned long a10, XSetWindowAttributes* a11), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XDestroyWindow, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XDrawRectangle, (Display* a0, Drawable a1, GC a2, int a3, int a4, unsigned int a5, unsigned int a6), (a0, a1, a2, a3, a4, a5, a6))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XDrawString, (Display* a0, Drawable a1, GC a2, int a3, int a4, const char* a5, int a6), (a0, a1, a2, a3, a4, a5, a6))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XEventsQueued, (Display* a0, int a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFlush, (Display* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFree, (void* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFreeColormap, (Display* a0, Colormap a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, void, XFreeEventData, (Display* a0, XGenericEventCookie* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFreeFont, (Display* a0, XFontStruct* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFreeGC, (Display* a0, GC a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XFreeModifiermap, (XModifierKeymap* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XGetErrorText, (Display* a0, int a1, char* a2, int a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XGetEventData, (Display* a0, XGenericEventCookie* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XGetInputFocus, (Display* a0, Window* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XGetKeyboardControl, (Display* a0, XKeyboardState* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, XModifierKeymap*, XGetModifierMapping, (Display* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, XVisualInfo*, XGetVisualInfo, (Display* a0, long a1, XVisualInfo* a2, int* a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XGetWindowProperty, (Display* a0, Window a1, Atom a2, long a3, long a4, int a5, Atom a6, Atom* a7, int* a8, unsigned long* a9, unsigned long* a10, unsigned char** a11), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XIconifyWindow, (Display* a0, Window a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, Atom, XInternAtom, (Display* a0, const char* a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XInternAtoms, (Display* a0, char** a1, int a2, int a3, Atom* a4), (a0, a1, a2, a3, a4))
PLATFORM_IMPORTED_FUNCTION(libX11, XFontStruct*, XLoadQueryFont, (Display* a0, const char* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, KeySym, XLookupKeysym, (XKeyEvent* a0, int a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XMapRaised, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XMapWindow, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XMoveResizeWindow, (Display* a0, Window a1, int a2, int a3, unsigned int a4, unsigned int a5), (a0, a1, a2, a3, a4, a5))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XNextEvent, (Display* a0, XEvent* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, Display*, XOpenDisplay, (const char* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XPeekEvent, (Display* a0, XEvent* a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XPending, (Display* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XQueryExtension, (Display* a0, const char* a1, int* a2, int* a3, int* a4), (a0, a1, a2, a3, a4))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XQueryKeymap, (Display* a0, char a1[32]), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XRaiseWindow, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSelectInput, (Display* a0, Window a1, long a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSendEvent, (Display* a0, Window a1, int a2, long a3, XEvent* a4), (a0, a1, a2, a3, a4))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSetClassHint, (Display* a0, Window a1, XClassHint* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, XErrorHandler, XSetErrorHandler, (XErrorHandler a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSetInputFocus, (Display* a0, Window a1, int a2, Time a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSetTransientForHint, (Display* a0, Window a1, Window a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, void, XSetWMClientMachine, (Display* a0, Window a1, XTextProperty* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSetWMHints, (Display* a0, Window a1, XWMHints* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, void, XSetWMNormalHints, (Display* a0, Window a1, XSizeHints* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSetWMProtocols, (Display* a0, Window a1, Atom* a2, int a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XStoreName, (Display* a0, Window a1, const char* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XSync, (Display* a0, int a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XTextWidth, (XFontStruct* a0, const char* a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XUnmapWindow, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XWithdrawWindow, (Display* a0, Window a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbGetAutoRepeatRate, (Display* a0, unsigned int a1, unsigned int* a2, unsigned int* a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbGetNamedIndicator, (Display* a0, Atom a1, int* a2, int* a3, XkbIndicatorMapPtr a4, int* a5), (a0, a1, a2, a3, a4, a5))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbGetState, (Display* a0, unsigned int a1, XkbStatePtr a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libX11, unsigned int, XkbKeysymToModifiers, (Display* a0, KeySym a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbQueryExtension, (Display* a0, int* a1, int* a2, int* a3, int* a4, int* a5), (a0, a1, a2, a3, a4, a5))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbSelectEvents, (Display* a0, unsigned int a1, unsigned int a2, unsigned int a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libX11, int, XkbSetDetectableAutoRepeat, (Display* a0, int a1, int* a2), (a0, a1, a2))

PLATFORM_IMPORTED_FUNCTION(libXfixes, void, XFixesHideCursor, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libXfixes, void, XFixesShowCursor, (Display* a0, Window a1), (a0, a1))

PLATFORM_IMPORTED_FUNCTION(libX11xcb, xcb_connection_t*, XGetXCBConnection, (Display* a0), (a0))

PLATFORM_IMPORTED_FUNCTION(libXi, void, XIFreeDeviceInfo, (XIDeviceInfo* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXi, XIDeviceInfo*, XIQueryDevice, (Display* a0, int a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXi, int, XIQueryVersion, (Display* a0, int* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXi, int, XISelectEvents, (Display* a0, Window a1, XIEventMask* a2, int a3), (a0, a1, a2, a3))

PLATFORM_IMPORTED_FUNCTION(libXrandr, void, XRRFreeCrtcInfo, (XRRCrtcInfo* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXrandr, void, XRRFreeMonitors, (XRRMonitorInfo* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXrandr, void, XRRFreeOutputInfo, (XRROutputInfo* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXrandr, void, XRRFreeScreenResources, (XRRScreenResources* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXrandr, XRRCrtcInfo*, XRRGetCrtcInfo, (Display* a0, XRRScreenResources* a1, RRCrtc a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXrandr, XRRMonitorInfo*, XRRGetMonitors, (Display* a0, Window a1, int a2, int* a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libXrandr, XRROutputInfo*, XRRGetOutputInfo, (Display* a0, XRRScreenResources* a1, RROutput a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXrandr, RROutput, XRRGetOutputPrimary, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libXrandr, XRRScreenResources*, XRRGetScreenResourcesCurrent, (Display* a0, Window a1), (a0, a1))
PLATFORM_IMPORTED_FUNCTION(libXrandr, int, XRRQueryExtension, (Display* a0, int* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXrandr, int, XRRQueryVersion, (Display* a0, int* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXrandr, void, XRRSelectInput, (Display* a0, Window a1, int a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXrandr, int, XRRUpdateConfiguration, (XEvent* a0), (a0))

PLATFORM_IMPORTED_FUNCTION(libXss, int, XScreenSaverQueryExtension, (Display* a0, int* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXss, void, XScreenSaverSuspend, (Display* a0, int a1), (a0, a1))

PLATFORM_IMPORTED_FUNCTION(libXinerama, int, XineramaIsActive, (Display* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libXinerama, int, XineramaQueryExtension, (Display* a0, int* a1, int* a2), (a0, a1, a2))
PLATFORM_IMPORTED_FUNCTION(libXinerama, XineramaScreenInfo*, XineramaQueryScreens, (Display* a0, int* a1), (a0, a1))

PLATFORM_IMPORTED_FUNCTION(libxkbcommonX11, int32_t, xkb_x11_get_core_keyboard_device_id, (xcb_connection_t* a0), (a0))
PLATFORM_IMPORTED_FUNCTION(libxkbcommonX11, struct xkb_keymap*, xkb_x11_keymap_new_from_device, (struct xkb_context* a0, xcb_connection_t* a1, int32_t a2, enum xkb_keymap_compile_flags a3), (a0, a1, a2, a3))
PLATFORM_IMPORTED_FUNCTION(libxkbcommonX11, int, xkb_x11_setup_xkb_extension, (xcb_connection_t* a0, uint16_t a1, uint16_t a2, enum xkb_x11_setup_xkb_extension_flags a3, uint16_t* a4, uint16_t* a5, uint8_t* a6, uint8_t* a7), (a0, a1, a2, a3, a4, a5, a6, a7))
// clang-format on
