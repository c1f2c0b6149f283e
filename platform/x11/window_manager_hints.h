// What the driver tells a window manager about a window, from the model's view of it:
// ICCCM size, class and input hints, _MOTIF_WM_HINTS, _NET_WM_PID and the titles.
#pragma once

#include "platform/driver/window_driver.h"

#include <X11/Xlib.h>

#include <string>

namespace platform::x11 {

// Written once, when the X window is made: class, protocols, process, type and input hints.
void writeIdentity(Display* x, ::Window window, const WindowState& state);

// Size hints and decorations that follow the style: a frame without a sizing border keeps
// its size, a popup gets neither decorations nor size limits. The client area is given on the
// root window.
void writeStyleHints(Display* x, ::Window window, const WindowState& state, const RECT& rootClient);

// WM_NAME in Latin-1 and _NET_WM_NAME in UTF-8, from the model's ANSI title.
void writeTitle(Display* x, ::Window window, const std::string& ansiTitle);

}  // namespace platform::x11
