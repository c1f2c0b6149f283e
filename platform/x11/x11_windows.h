// The x11 driver's window table: the model's windows as Xlib windows, input from X events
// and XInput2, the screen, the clock, the cursor, message boxes and pictures. Its X windows
// are the GL table's drawables (drawables.h).
#pragma once

#include "display_connection.h"
#include "drawables.h"
#include "x11_keyboard.h"
#include "raw_pointer.h"
#include "screen_saver.h"
#include "startup_notification.h"
#include "x11_monitors.h"
#include "platform/driver/window_driver.h"
#include "platform/host/host_system.h"

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

namespace platform::x11 {

// One model window on the X server.
struct HostWindow {
    ::Window xWindow = None;  // None until the window needs one (x11_windows.cpp)
    Colormap colormap = None;
    WindowState state;  // as the model last described it
    int pixelFormat = 0;
    // What the driver last asked of the server.
    bool mapped = false;
    bool iconWritten = false;
    bool iconified = false;  // asked to minimise it (with a window manager)
    bool fullScreen = false;
    bool topmost = false;
    RECT placed{};
    std::string title;
    DWORD hintedStyle = 0;
    // Client areas asked of a window manager that it has not answered yet, oldest first.
    std::vector<RECT> pendingPlacements;
    // The window manager's frame (reparenting puts the window in it), None before.
    ::Window frame = None;
    // Another client destroyed the X window; the model's window goes next.
    bool goneFromHost = false;
};

class X11Windows final : public host::HostSystem, public WindowDrawables {
public:
    explicit X11Windows(DrawableRetirement& retirement) : retirement_(retirement) {}

    std::vector<Monitor> monitors() override;

    bool createWindow(const WindowState& window) override;
    void destroyWindow(HWND window) override;
    void windowChanged(const WindowState& window) override;
    bool activateWindow(const WindowState& window) override;
    void setCursorVisible(bool visible) override;
    bool registerRawMouse(HWND target) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void pollEvents() override;
    void waitEvents() override;

    bool acquireDC(HWND window) override { return findWindow(window) != nullptr; }

    Drawable drawableOf(HWND window) override;
    bool remakeWithVisual(HWND window, int pixelFormat, Visual* visual, int depth) override;

private:
    Display* display() { return connection().display(); }
    HostWindow* findWindow(HWND window);
    HWND windowOf(::Window xWindow) const;

    // --- monitors -----------------------------------------------------------------------
    // The monitors, read at the first question and again when the server says they changed.
    const host::MonitorLayout& layout();
    host::MonitorLayout readLayout();
    void monitorsMayHaveChanged(XEvent& event);

    // --- X windows and what the window manager is asked ----------------------------------
    bool createXWindow(HostWindow& window, Visual* visual, int depth);
    void applyTitle(HostWindow& window);
    void applyPlacement(HostWindow& window);
    void applyNetState(HostWindow& window, Atom property, bool on);
    void requestPlacement(HostWindow& window, const RECT& client);
    // Moves the window to the model's client area, or asks the window manager to.
    void place(HostWindow& window, bool managedFullScreen);
    // Full screen on the primary monitor, through _NET_WM_FULLSCREEN_MONITORS; false where the
    // window manager does not know it or the window is not shown yet.
    bool askForPrimaryMonitor(HostWindow& window);
    // Hands the X window to the GL table to destroy, at once or once no context draws to it.
    void releaseXWindow(HostWindow& window);
    // The screen saver held off while the active window is shown full screen.
    void holdScreenSaver();

    // --- X events ---------------------------------------------------------------------------
    void handle(XEvent& event);
    void handleRawMotion(XEvent& event);
    void handleConfigure(HostWindow& window, const XConfigureEvent& event);
    void handleFrameExtents(HostWindow& window);
    void restoreFromOutside(HostWindow& window);

    DrawableRetirement& retirement_;
    X11Keyboard keyboard_;
    std::map<HWND, HostWindow> windows_;
    bool rawMouseSelected_ = false;
    RawPointer rawPointer_;
    bool cursorHidden_ = false;
    RandR randr_;
    host::MonitorLayout layout_;
    bool layoutRead_ = false;
    StartupNotification startup_;
    ScreenSaver screenSaver_;
};

}  // namespace platform::x11
