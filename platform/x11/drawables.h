// The one seam between the x11 driver's two tables: the GL table draws to the X windows that
// the window table makes, and the window table retires an X window through the GL table,
// which keeps it while a context still draws to it.
#pragma once

#include "win32.h"

#include <X11/Xlib.h>

namespace platform::x11 {

// What a model window is on the X server for GL: its X window and its pixel format (1-based
// into the GL table's list; 0 before SetPixelFormat).
struct Drawable {
    ::Window xWindow = None;
    int pixelFormat = 0;
};

// The window table's side.
class WindowDrawables {
public:
    // {None, 0} for a window the driver does not know, or whose X window another client destroyed.
    virtual Drawable drawableOf(HWND window) = 0;
    // Makes the window's X window anew with the pixel format's visual (X fixes a window's
    // visual when it is created); the old X window is retired. False leaves the window as it was.
    virtual bool remakeWithVisual(HWND window, int pixelFormat, Visual* visual, int depth) = 0;

protected:
    ~WindowDrawables() = default;
};

// The GL table's side.
class DrawableRetirement {
public:
    // The X window of a destroyed or remade model window: destroyed at once, or hidden and
    // destroyed once no context is current on it any more.
    virtual void retire(::Window xWindow, Colormap colormap) = 0;

protected:
    ~DrawableRetirement() = default;
};

}  // namespace platform::x11
