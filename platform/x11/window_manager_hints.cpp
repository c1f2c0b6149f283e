// The hints and properties through which a window manager learns what a window allows:
// ICCCM WM_CLASS, WM_HINTS, WM_NORMAL_HINTS and WM_CLIENT_MACHINE, _MOTIF_WM_HINTS, and
// the EWMH _NET_WM_PID, _NET_WM_WINDOW_TYPE and _NET_WM_NAME.
#include "window_manager_hints.h"
#include "display_connection.h"
#include "platform/host/ansi_text.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform::x11 {
namespace {

// The _MOTIF_WM_HINTS property: five 32-bit fields, of which the first three are used.
struct MotifHints {
    long flags, functions, decorations, inputMode, status;
};
constexpr long motifFunctionsGiven = 1 << 0, motifDecorationsGiven = 1 << 1;
constexpr long motifResize = 1 << 1, motifMove = 1 << 2, motifMinimize = 1 << 3, motifMaximize = 1 << 4,
               motifClose = 1 << 5;
constexpr long decorBorder = 1 << 1, decorResizeHandle = 1 << 2, decorTitle = 1 << 3, decorMenu = 1 << 4,
               decorMinimize = 1 << 5, decorMaximize = 1 << 6;

bool has(DWORD style, DWORD bits)
{
    return (style & bits) == bits;
}

MotifHints motifHintsOf(DWORD style)
{
    MotifHints hints{motifFunctionsGiven | motifDecorationsGiven, motifClose, 0, 0, 0};
    // A popup without a frame is still minimised and closed from outside (by the program, a
    // task bar); it is never moved or sized by the user.
    if (!(style & (WS_CAPTION | WS_THICKFRAME))) {
        hints.functions |= motifMinimize;
        return hints;
    }
    hints.decorations |= decorBorder;
    if (has(style, WS_CAPTION)) {
        hints.functions |= motifMove;
        hints.decorations |= decorTitle;
    }
    if (style & WS_THICKFRAME) {
        hints.functions |= motifResize;
        hints.decorations |= decorResizeHandle;
    }
    if (style & WS_SYSMENU)
        hints.decorations |= decorMenu;
    if (style & WS_MINIMIZEBOX) {
        hints.functions |= motifMinimize;
        hints.decorations |= decorMinimize;
    }
    if (style & WS_MAXIMIZEBOX) {
        hints.functions |= motifMaximize;
        hints.decorations |= decorMaximize;
    }
    return hints;
}

// NOTE: X refuses windows of size 0; the model keeps the size it was given.
int atLeastOne(LONG length)
{
    return static_cast<int>(std::max<LONG>(length, 1));
}

std::string hostName()
{
    std::vector<char> name(256);
    if (gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

}  // namespace

void writeIdentity(Display* x, ::Window window, const WindowState& state)
{
    const Atoms& atoms = connection().atoms();
    // The instance part names the program, the class part the window class.
    std::string instance = program_invocation_short_name;
    std::string windowClass = state.className;
    XClassHint classHint{instance.data(), windowClass.data()};
    XSetClassHint(x, window, &classHint);

    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(x, window, &wmHints);

    Atom deleteWindow = atoms.wmDeleteWindow;
    XSetWMProtocols(x, window, &deleteWindow, 1);

    // _NET_WM_PID names the process only together with the machine it runs on.
    std::string machine = hostName();
    XTextProperty machineText{reinterpret_cast<unsigned char*>(machine.data()), XA_STRING, 8,
                              static_cast<unsigned long>(machine.size())};
    XSetWMClientMachine(x, window, &machineText);
    const long pid = getpid();
    XChangeProperty(x, window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const long normal = static_cast<long>(atoms.netWmWindowTypeNormal);
    XChangeProperty(x, window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal), 1);
}

void writeStyleHints(Display* x, ::Window window, const WindowState& state, const RECT& client)
{
    if (XSizeHints* hints = XAllocSizeHints()) {
        // Static gravity: the position names the client area itself, whatever frame is added.
        hints->flags = PPosition | PSize | PWinGravity;
        hints->x = client.left;
        hints->y = client.top;
        hints->width = atLeastOne(client.right - client.left);
        hints->height = atLeastOne(client.bottom - client.top);
        hints->win_gravity = StaticGravity;
        if (has(state.style, WS_CAPTION) && !(state.style & WS_THICKFRAME)) {
            hints->flags |= PMinSize | PMaxSize;
            hints->min_width = hints->max_width = hints->width;
            hints->min_height = hints->max_height = hints->height;
        }
        XSetWMNormalHints(x, window, hints);
        XFree(hints);
    }
    const MotifHints motif = motifHintsOf(state.style);
    XChangeProperty(x, window, connection().atoms().motifWmHints, connection().atoms().motifWmHints, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&motif), 5);
}

void writeTitle(Display* x, ::Window window, const std::string& ansiTitle)
{
    // WM_NAME is Latin-1, which the code page matches outside 0x80 to 0x9F.
    XStoreName(x, window, ansiTitle.c_str());
    const std::string utf8 = host::utf8FromAnsi(ansiTitle);
    XChangeProperty(x, window, connection().atoms().netWmName, connection().atoms().utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

}  // namespace platform::x11
