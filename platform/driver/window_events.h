// How a driver hands the host's window events to the model: they become the messages the
// platform sends (WM_ACTIVATE, WM_SIZE, WM_CLOSE, WM_DISPLAYCHANGE), sent to the window at once.
// Drivers never call a window procedure themselves; the sim driver's scripted events go through
// exactly these functions.
#pragma once

#include "win32.h"

namespace platform::feed {

// The host activated or deactivated the window and gave it the input focus or took it;
// sends WM_ACTIVATE when that changes the active window. A minimised window is activated
// with the minimised flag in the high word of wParam, as the platform does when a window
// manager activates an icon before it restores it.
void activation(HWND window, bool active);

// The user asked to close the window (close box): sends WM_SYSCOMMAND SC_CLOSE, which
// default processing turns into WM_CLOSE.
void closeRequested(HWND window);

// The host moved, resized, minimised or restored the window (a window manager did):
// the model updates its rectangles and sends WM_SIZE / WM_MOVE; minimising and restoring
// reach the window as WM_SYSCOMMAND SC_MINIMIZE / SC_RESTORE, as the platform sends them.
void clientAreaChanged(HWND window, const RECT& clientRectOnScreen, bool minimized);

// The host drew a frame of these insets around the window's client area, for the style the
// window has now: its outer rectangle follows, and so do later placements in that style.
void frameChanged(HWND window, const RECT& insets);

// The host's monitors changed (one added or removed, resized or moved, another made the
// primary): every top-level window receives WM_DISPLAYCHANGE, as the platform sends it.
// A driver moves its windows' rectangles to the new screen coordinates first.
void displayChanged();

// The host window is gone (another program destroyed it): the model destroys the window,
// with WM_DESTROY, as the platform does when a window's thread ends it.
void windowDestroyed(HWND window);

}  // namespace platform::feed
