// The one seam between the wayland driver's two tables: the GL table draws on the EGL windows of
// the window table's surfaces and keeps its EGL surface beside each, and the window table hands
// a going window to the GL table, whose EGL surface goes first.
#pragma once

#include "win32.h"

#include "egl_library.h"

struct wl_egl_window;
struct wl_surface;

namespace platform::wayland {

// What a model window is for GL, kept with the window.
struct Drawable {
    wl_egl_window* eglWindow = nullptr;      // made by the window table on the GL table's first use
    EGLSurface eglSurface = EGL_NO_SURFACE;  // the GL table's, on eglWindow
    int pixelFormat = 0;                     // 1-based into the GL table's list; 0 before SetPixelFormat
    int swapInterval = 1;                    // the window's, as the program last set it
};

// The window table's side.
class WindowDrawables {
public:
    // Null for a window the driver does not know.
    virtual Drawable* drawableOf(HWND window) = 0;
    // The window's EGL window, made now unless it has one: on a layer over black where hideAlpha
    // (the compositor would show the buffers' alpha). Null for a window the driver does not know.
    virtual wl_egl_window* makeEglWindow(HWND window, bool hideAlpha) = 0;
    // The surface that the EGL window is on, which its swaps commit; null for none.
    virtual wl_surface* drawnSurfaceOf(HWND window) = 0;

protected:
    ~WindowDrawables() = default;
};

// The GL table's side.
class DrawableRetirement {
public:
    // The window is going: its EGL surface goes now; a context current on it stays current.
    virtual void retire(HWND window, Drawable& drawable) = 0;

protected:
    ~DrawableRetirement() = default;
};

}  // namespace platform::wayland
