// The window-and-input half of the driver interface: what the generic model asks of the host
// for the screen, time, windows, input, message boxes and pictures. The GL half is
// gl_driver.h; null_driver.h fills every slot with the platform's failure.
#pragma once

#include "platform/driver/decoded_image.h"
#include "win32.h"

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

// One monitor in screen coordinates, where the primary monitor's top-left is (0, 0).
struct Monitor {
    RECT rect{};
    bool primary = false;
};

class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // --- screen and system ---------------------------------------------------
    // The monitors, the primary first; empty when the host has no screen. A change while the
    // program runs reaches the model through feed::displayChanged().
    virtual std::vector<Monitor> monitors() = 0;
    virtual DWORD osMajorVersion() = 0;  // what GetVersionExA reports
    virtual std::int64_t performanceCounter() = 0;
    virtual std::int64_t performanceFrequency() = 0;  // 0: no counter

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
    // A modal box with an OK button; returns the button pressed (IDOK), 0 when none was shown.
    virtual int messageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;

    // --- messages and input ------------------------------------------------------
    // Feed whatever host events are pending into the model (platform/driver/input_feed.h).
    virtual void pollEvents() = 0;
    // Block until at least one host event is pending, without using processor time.
    virtual void waitEvents() = 0;

    // --- device contexts ---------------------------------------------------------
    // GetDC of a window; false makes GetDC return null.
    virtual bool acquireDC(HWND window) = 0;

    // --- images ---------------------------------------------------------------------
    // Decode a picture file (host path). False: missing, unreadable or not a picture.
    virtual bool decodeImage(const std::string& hostPath, DecodedImage& image) = 0;
    // The row stride in bytes that GdipBitmapLockBits presents for a locked area this
    // wide: width * 4 unless a driver pads the rows or lays them out bottom-up (negative).
    virtual int lockedStride(int width) = 0;
};

// The window-and-input driver the model runs on. Each driver library defines it; a program
// or test binary links exactly one driver.
WindowDriver& windowDriver();

}  // namespace platform
