// The window table of the wayland driver: the model's windows (window_surfaces.h), shown as
// toplevels while visible, with their titles, sizes, full screen and minimising; the seat's
// input (seat.h) and the message box (message_box.h) reached through it. Its windows' EGL
// windows are the GL table's drawables (drawables.h). Private to this folder.
#pragma once

#include "drawables.h"
#include "output_rules.h"
#include "platform/host/host_system.h"
#include "seat.h"
#include "toplevel_maker.h"
#include "wayland_connection.h"
#include "window_surfaces.h"

#include <map>
#include <string>
#include <vector>

namespace platform::wayland {

class WaylandWindows final : public host::HostSystem, public WindowDrawables {
public:
    explicit WaylandWindows(DrawableRetirement& retirement) : retirement_(retirement) {}

    // Connects, reads the keyboard and pointer the seat has, chooses who makes the toplevels;
    // takes the launcher's activation token (XDG_ACTIVATION_TOKEN) out of the environment, so
    // that the program's children do not present it again.
    bool start(std::string& reason);

    std::vector<Monitor> monitors() override;

    bool createWindow(const WindowState& window) override;
    void destroyWindow(HWND window) override;
    void windowChanged(const WindowState& window) override;
    bool activateWindow(const WindowState& window) override;
    void setCursorVisible(bool visible) override { seat_.setCursorVisible(visible); }
    bool registerRawMouse(HWND) override { return seat_.registerRawMouse(); }
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void pollEvents() override;
    void waitEvents() override;

    bool acquireDC(HWND window) override { return findWindow(window) != nullptr; }

    Drawable* drawableOf(HWND window) override;
    wl_egl_window* makeEglWindow(HWND window, bool hideAlpha) override;
    wl_surface* drawnSurfaceOf(HWND window) override;

private:
    // What the program sees of the outputs now: its monitor is the output of its first window
    // that is on one.
    OutputScene scene();
    // The program's monitor (the message box shows at its scale), and its size, {0, 0} before
    // any output is known.
    const Output* monitorOutput();
    SIZE monitorSize();
    HostWindow* findWindow(HWND window);

    void show(HostWindow& window);
    void hide(HostWindow& window);
    // The window's toplevel made anew, by libdecor where it starts.
    void redecorate(HostWindow& window);
    void applyTitle(HostWindow& window);
    void applyForm(HostWindow& window);
    void liftSizeLimits(HostWindow& window);
    void deliverChanges();

    DrawableRetirement& retirement_;
    Connection& link_ = connection();
    Seat seat_{link_};
    ToplevelMaker toplevels_{link_};
    std::map<HWND, HostWindow> windows_;
    OutputScene toldScene_;  // as the program last heard of it
    // The launcher's activation token, presented when the first window shows; empty after.
    std::string activationToken_;
};

}  // namespace platform::wayland
