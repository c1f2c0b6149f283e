// The windows area of the model, as the other areas see it: the window records, the active and
// focus windows, delivery to a window's procedure, and the placement messages. Classes, the
// frame's metrics and the area's state are its own.
#pragma once

#include "platform/driver/model.h"
#include "platform/driver/window_driver.h"
#include "platform/model/core/core.h"
#include "win32.h"

#include <vector>

namespace platform::model {

// The frame that the host drew around the client area for one style (a window manager's
// decorations): the window's outer rectangle follows it rather than the stand-in's metrics.
struct HostFrame {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT insets{};
};

struct Window {
    WindowState state;
    std::vector<HostFrame> hostFrames;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    std::vector<BYTE> extraBytes;  // the class's cbWndExtra bytes
    HDC dc = nullptr;
    int pixelFormat = 0;
    int swapInterval = 0;  // wglSwapIntervalEXT's, set with the pixel format
    bool destroying = false;
};

Window* findWindow(HWND window);
HWND windowOfDC(HDC dc);

// Calls the window's procedure, if the window still exists.
LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WINDOWPOS flags of WM_WINDOWPOSCHANGED that tell DefWindowProcA which of WM_SIZE and
// WM_MOVE to send; the values the platform uses for them internally.
constexpr UINT clientSizeUnchanged = 0x0800;
constexpr UINT clientMoveUnchanged = 0x1000;

// The window becomes the active one (how: WA_ACTIVE or WA_CLICKACTIVE); the one active
// before is deactivated towards it. activeWindow() is in platform/driver/model.h.
void activate(HWND window, WORD how = WA_ACTIVE);
// The window stops being active and no window of the program takes over.
void deactivate(HWND window);
// The active window goes away (it is destroyed): the next window below it in the Z order that
// is shown and not minimised takes over when the host lets it, as on the platform; else none.
void activateOtherThan(HWND window);
// The keyboard focus moves to the window (or to none): WM_KILLFOCUS, then WM_SETFOCUS.
void setFocus(HWND window);

// Client-area size and position changed: the WM_WINDOWPOSCHANGED that leads to WM_SIZE / WM_MOVE.
void placementChanged(HWND window, const RECT& oldClient, bool wasMinimized, HWND insertAfter, UINT flags);

// No classes, windows or device contexts; none active.
void resetWindows();

}  // namespace platform::model
