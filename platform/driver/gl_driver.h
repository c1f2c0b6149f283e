// The GL half of the driver interface: the pixel formats a driver enumerates, its contexts,
// its WGL extension names and its entry points. The model parses the WGL attribute lists and
// chooses among the formats itself (pixel_format.h); a driver only describes and creates.
#pragma once

#include "win32/gl11_functions.inc"
#include "platform/driver/pixel_format.h"
#include "win32.h"

#include <vector>

namespace platform {

// A driver's own handle of a GL context; null means none.
using NativeContext = void*;

// The OpenGL 1.1 functions, one pointer each, filled by the driver.
struct Gl11Table {
#define PLATFORM_GL11_POINTER(result, name, params, args) result(APIENTRY* name) params = nullptr;
    PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_POINTER)
#undef PLATFORM_GL11_POINTER
};

// A wglCreateContextAttribsARB attribute list as the model read it, with the platform's
// defaults filled in. Layer planes other than the main one are refused before a driver sees them.
struct ContextRequest {
    int majorVersion = 1;
    int minorVersion = 0;
    int flags = 0;              // the WGL_CONTEXT_*_BIT_ARB flags
    int profileMask = 0;        // the core profile from 3.2 on unless the list names one; none below
    int resetNotification = 0;  // WGL_CONTEXT_RESET_NOTIFICATION_STRATEGY_ARB's value; 0: not given
};

class GlDriver {
public:
    virtual ~GlDriver() = default;

    // --- pixel formats -------------------------------------------------------------
    // The screen's formats, numbered 1.. in this order. The list stays the same while the
    // driver runs, apart from a test driver's scripted changes.
    virtual const std::vector<PixelFormat>& pixelFormats() = 0;
    // The model has checked that the window has no format yet and that the format exists.
    virtual bool setPixelFormat(HWND window, int format) = 0;
    virtual bool swapBuffers(HWND window) = 0;
    // The window's swaps from now on wait for INTERVAL vertical blanks (0: none); the model has
    // checked that it is not negative, and tells every window's interval when its format is set.
    virtual bool setSwapInterval(HWND window, int interval) = 0;

    // --- GL contexts -------------------------------------------------------------------
    // Both on the window's pixel format, which the model has checked is set.
    virtual NativeContext createContext(HWND window) = 0;  // legacy context
    virtual NativeContext createContextAttribs(HWND window, NativeContext share, const ContextRequest& request) = 0;
    // (nullptr, nullptr) leaves no context current.
    virtual bool makeCurrent(HWND window, NativeContext context) = 0;
    virtual bool deleteContext(NativeContext context) = 0;

    // --- extensions and entry points ------------------------------------------------
    // The WGL extension names of the window's driver; null when it has no wglGetExtensionsStringARB.
    virtual const char* wglExtensions(HWND window) = 0;
    // wglGetProcAddress while a context is current. modelAnswer is the model's own function
    // of that name where the extension string offers it, else null; drivers pass it on unless
    // they answer otherwise.
    virtual PROC procAddress(const char* name, PROC modelAnswer) = 0;
    virtual const Gl11Table& gl11() = 0;
};

// The GL driver the model runs on, defined by the same driver library as windowDriver().
GlDriver& glDriver();

}  // namespace platform
