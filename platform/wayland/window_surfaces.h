// One model window on the compositor: its wl_surface, a toplevel while shown (toplevel.h), the
// surface's scale from the outputs it is on (or the compositor's fractional scale), and its
// pixels shown 1:1 in its surface units, through a viewport where there is one; the EGL window
// that the GL table draws on (drawables.h), on a layer over black where the buffers' alpha must
// not show. Private to this folder.
#pragma once

#include "drawables.h"
#include "platform/driver/window_driver.h"
#include "toplevel.h"
#include "toplevel_changes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_output;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;
struct wp_fractional_scale_v1;
struct zwp_idle_inhibitor_v1;

namespace platform::wayland {

class Connection;
class ToplevelMaker;

struct HostWindow final : ToplevelListener {
    // The surfaces are made now and live as long as this, sized to the model's client area.
    HostWindow(Connection& link, ToplevelMaker& toplevels, const WindowState& state);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The window of one of the driver's window surfaces; null for any other surface (the message
    // box's, libdecor's, the cursor's).
    static HostWindow* ofSurface(wl_surface* surface);

    // The surface shows the model's client area: that many pixels, in as many surface units as
    // the scale makes of them.
    void applySize();
    // The surface's scale may have changed (toplevel_changes.h says what the window keeps).
    void updateScale();
    // The output the surface went on first of those it is on; null while it is on none.
    wl_output* output() const;
    // drawable.eglWindow, made now unless it was.
    wl_egl_window* makeEglWindow(bool hideAlpha);
    // The surface drawable.eglWindow is on.
    wl_surface* drawnSurface() const;
    // The screen does not blank nor lock while the surface shows, where the compositor offers
    // idle inhibition (else it does as it likes).
    void inhibitIdle(bool inhibit);

    SIZE configure(const ToplevelConfigure& configure) override;
    void acknowledged() override;
    void closeRequested() override { closeAsked = true; }
    void commitRequested() override;
    bool decorationsRefused() override;

    WindowState state;  // as the model last described it
    wl_surface* surface = nullptr;
    Drawable drawable;
    std::unique_ptr<Toplevel> toplevel;  // while shown
    bool configured = false;             // the toplevel's first configure came
    bool activated = false;              // as the toplevel's last configure said
    // What the driver last asked of the compositor.
    bool fullScreen = false;
    bool minimizeAsked = false;
    bool fixedSize = false;
    ToplevelActions actions;  // of the windowed form
    bool decorated = true;    // a toplevel starts with decorations
    SIZE surfaceSize{0, 0};   // surface units
    SIZE pixels{0, 0};
    std::string title;
    bool closeAsked = false;
    bool redecorate = false;  // the toplevel is to be made anew, decorated by libdecor
    ToplevelChanges changes;

private:
    static void surfaceEnter(void* data, wl_surface* surface, wl_output* output);
    static void surfaceLeave(void* data, wl_surface* surface, wl_output* output);
    static void preferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t value);

    int scaleOf() const;
    // The surfaces take the window's size in surface units and its pixels.
    void placeSurfaces(bool resized);
    // The black under the layer, as many pixels as the window has; the caller commits the surface.
    void attachBlack();

    Connection& link_;
    ToplevelMaker& toplevels_;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractionalScale_ = nullptr;
    zwp_idle_inhibitor_v1* idleInhibitor_ = nullptr;
    // Where EGL would hand the compositor the program's alpha, it draws on a layer above an
    // opaque black buffer on `surface`, which the compositor blends it onto: what shows is the
    // picture without its alpha, as on the platform.
    struct Layer {
        wl_surface* surface = nullptr;
        wl_subsurface* subsurface = nullptr;
        wp_viewport* viewport = nullptr;
        wl_buffer* black = nullptr;
        SIZE blackSize{0, 0};
    };
    std::optional<Layer> layer_;
    int bufferScale_ = 1;
    std::vector<wl_output*> entered_;
    int fractional_ = 0;  // the compositor's preferred scale in 120ths, 0 before it says
};

}  // namespace platform::wayland
