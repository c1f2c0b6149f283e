// The driver interface of the platform stand-in: what the generic model asks of the
// host. The model (window classes, windows, the message queue, key and button state,
// device contexts, contexts, GDI+ objects) is the same for every driver; a driver only
// shows windows, produces input, owns GL contexts and decodes images.
#pragma once

#include "win32.h"
#include "gl11_functions.inc"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What the model knows of one window, handed to the driver whenever it changes.
struct WindowState {
    HWND handle = nullptr;
    std::string className;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT windowRect{};  // outer rectangle, screen coordinates
    RECT clientRect{};  // client area, screen coordinates
    bool visible = false;
    bool minimized = false;
    bool topmost = false;
};

// A decoded picture: 0xAARRGGBB words, the top row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// A driver's own handle of a GL context; null means none.
using NativeContext = void*;

// The OpenGL 1.1 functions, one pointer each, filled by the driver.
struct Gl11Table {
#define PLATFORM_GL11_POINTER(result, name, params, args) result(APIENTRY* name) params = nullptr;
    PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_POINTER)
#undef PLATFORM_GL11_POINTER
};

class Driver {
public:
    virtual ~Driver() = default;

    // Name of the driver for diagnostics ("sim", "x11").
    virtual const char* name() const = 0;

    // Every stand-in function asks this first; true makes that call fail as the
    // platform reports failure (null handle, FALSE, 0). Drivers may journal it; detail
    // names what the call was given where that tells calls apart (a class name), or is null.
    virtual bool interceptCall(const char* function, const char* detail = nullptr) = 0;

    // --- screen and system ---------------------------------------------------
    virtual SIZE screenSize() = 0;                // primary monitor, pixels
    virtual DWORD osMajorVersion() = 0;            // what GetVersionExA reports
    virtual std::int64_t performanceCounter() = 0;
    virtual std::int64_t performanceFrequency() = 0;

    // --- windows ---------------------------------------------------------------
    // A window now exists in the model (hidden). False makes CreateWindowExA fail.
    virtual bool createWindow(const WindowState& window) = 0;
    virtual void destroyWindow(HWND window) = 0;
    // Placement, style, Z order, visibility or minimised state changed.
    virtual void windowChanged(const WindowState& window) = 0;
    // A shown window asks to become the active one (the foreground program's window
    // is activated when shown). True: it is active now, and the model sends WM_ACTIVATE.
    virtual bool activateWindow(const WindowState& window) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // Relative mouse motion for this window from now on. False: registration refused.
    virtual bool registerRawMouse(HWND target) = 0;
    // A modal box with an OK button; returns the button pressed (IDOK).
    virtual int messageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;

    // --- messages and input ------------------------------------------------------
    // Feed whatever host events are pending into the model (platform/model/input_feed.h).
    virtual void pollEvents() = 0;
    // Block until at least one host event is pending, without using processor time.
    virtual void waitEvents() = 0;

    // --- device contexts and pixel formats ------------------------------------------
    // GetDC of a window; false makes GetDC return null.
    virtual bool acquireDC(HWND window) = 0;
    virtual int pixelFormatCount() = 0;  // formats are numbered 1..count
    virtual bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor) = 0;
    virtual int choosePixelFormat(HWND window, const PIXELFORMATDESCRIPTOR& descriptor) = 0;
    // The model has checked that the window has no format yet.
    virtual bool setPixelFormat(HWND window, int format) = 0;
    virtual BOOL choosePixelFormatARB(HWND window, const int* intAttributes, const FLOAT* floatAttributes,
                                      UINT maxFormats, int* formats, UINT* formatCount) = 0;
    virtual bool swapBuffers(HWND window) = 0;

    // --- GL contexts -------------------------------------------------------------------
    virtual NativeContext createContext(HWND window) = 0;  // legacy context
    virtual NativeContext createContextAttribs(HWND window, NativeContext share, const int* attributes) = 0;
    // (nullptr, nullptr) leaves no context current.
    virtual bool makeCurrent(HWND window, NativeContext context) = 0;
    virtual bool deleteContext(NativeContext context) = 0;
    virtual int liveContextCount() = 0;
    // The WGL extension names of the device context's driver, or null when the
    // driver has no wglGetExtensionsStringARB.
    virtual const char* extensionsStringARB(HWND window) = 0;
    // wglGetProcAddress while a context is current. For the WGL extension functions the
    // model passes its own implementation, which the driver answers when it offers the
    // extension; for GL names modelImplementation is null.
    virtual PROC procAddress(const char* name, PROC modelImplementation) = 0;
    virtual const Gl11Table& gl11() = 0;

    // --- images ---------------------------------------------------------------------
    // Decode a picture file (host path). False: missing, unreadable or not a picture.
    virtual bool decodeImage(const std::string& hostPath, DecodedImage& image) = 0;
    // The row stride in bytes that GdipBitmapLockBits presents for a locked area this
    // wide: width * 4 unless a driver pads the rows or lays them out bottom-up (negative).
    virtual int lockedStride(int width) { return width * 4; }
};

// The driver the model runs on. Each driver library defines it; a program or test
// binary links exactly one driver.
Driver& hostDriver();

}  // namespace platform
