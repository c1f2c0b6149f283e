// Toplevels that the driver makes itself where the compositor decorates windows: xdg-shell's
// surface and toplevel with an xdg-decoration object that asks for the compositor's title bar
// and frame. Nothing is drawn beside the surface, so the content is the whole surface, its
// window geometry. Where the compositor answers that the client draws them after all, the
// owner makes the toplevel anew with libdecor.
#include "toplevel.h"
#include "wayland_connection.h"

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <algorithm>

namespace platform::wayland {
namespace {

class XdgToplevel final : public Toplevel {
public:
    XdgToplevel(const Globals& globals, wl_surface* surface, ToplevelListener& listener)
        : listener_(listener),
          surface_(surface),
          xdgSurface_(xdg_wm_base_get_xdg_surface(globals.wmBase, surface)),
          toplevel_(xdg_surface_get_toplevel(xdgSurface_)),
          decoration_(zxdg_decoration_manager_v1_get_toplevel_decoration(globals.decorationManager, toplevel_))
    {
        static const xdg_surface_listener surfaceListener{surfaceConfigure};
        xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
        static const xdg_toplevel_listener toplevelListener{toplevelConfigure, toplevelClose, nullptr, nullptr};
        xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
        static const zxdg_toplevel_decoration_v1_listener decorationListener{decorationConfigure};
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }

    ~XdgToplevel() override
    {
        // NOTE: the decoration goes before its toplevel, or the compositor ends the connection.
        zxdg_toplevel_decoration_v1_destroy(decoration_);
        xdg_toplevel_destroy(toplevel_);
        xdg_surface_destroy(xdgSurface_);
    }

    void setTitle(const std::string& utf8) override { xdg_toplevel_set_title(toplevel_, utf8.c_str()); }
    void setAppId(const char* appId) override { xdg_toplevel_set_app_id(toplevel_, appId); }
    void setActions(const ToplevelActions&) override {}

    void setSizeLimits(SIZE minimum, SIZE maximum) override
    {
        minimum_ = minimum;
        maximum_ = maximum;
        xdg_toplevel_set_min_size(toplevel_, minimum.cx, minimum.cy);
        xdg_toplevel_set_max_size(toplevel_, maximum.cx, maximum.cy);
    }

    void setFullScreen(wl_output* output) override { xdg_toplevel_set_fullscreen(toplevel_, output); }
    void unsetFullScreen() override { xdg_toplevel_unset_fullscreen(toplevel_); }
    void setMinimized() override { xdg_toplevel_set_minimized(toplevel_); }

    // NOTE: the decorations stay the compositor's: it draws none on a full-screen window, and a
    // change to client-side just before full screen leaves sway 1.7 configuring the old size.
    void setDecorated(bool) override {}

    void map() override { wl_surface_commit(surface_); }

    void resized(SIZE content) override { xdg_surface_set_window_geometry(xdgSurface_, 0, 0, content.cx, content.cy); }

private:
    static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states)
    {
        auto* self = static_cast<XdgToplevel*>(data);
        ToplevelConfigure& pending = self->pending_;
        pending.size.reset();
        pending.activated = false;
        bool floating = true;
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
            pending.activated |= state[i] == XDG_TOPLEVEL_STATE_ACTIVATED;
            floating &= state[i] != XDG_TOPLEVEL_STATE_FULLSCREEN && state[i] != XDG_TOPLEVEL_STATE_MAXIMIZED;
        }
        if (width > 0 && height > 0) {
            SIZE size{width, height};
            // A floating window keeps to its limits whatever size the compositor suggests.
            if (floating)
                self->constrain(size);
            pending.size = size;
        }
    }

    static void toplevelClose(void* data, xdg_toplevel*)
    {
        static_cast<XdgToplevel*>(data)->listener_.closeRequested();
    }

    // NOTE: a compositor that offers xdg-decoration may still leave the decorations to the
    // client, for every window (its policy) or for one at any time (sway's "border csd").
    static void decorationConfigure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode)
    {
        auto* self = static_cast<XdgToplevel*>(data);
        if (mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE && !self->abandoned_)
            self->abandoned_ = self->listener_.decorationsRefused();
    }

    static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial)
    {
        auto* self = static_cast<XdgToplevel*>(data);
        if (self->abandoned_)
            return;
        const SIZE content = self->listener_.configure(self->pending_);
        xdg_surface_set_window_geometry(surface, 0, 0, content.cx, content.cy);
        xdg_surface_ack_configure(surface, serial);
        self->listener_.acknowledged();
    }

    void constrain(SIZE& size) const
    {
        if (minimum_.cx > 0)
            size.cx = std::max(size.cx, minimum_.cx);
        if (minimum_.cy > 0)
            size.cy = std::max(size.cy, minimum_.cy);
        if (maximum_.cx > 0)
            size.cx = std::min(size.cx, maximum_.cx);
        if (maximum_.cy > 0)
            size.cy = std::min(size.cy, maximum_.cy);
    }

    ToplevelListener& listener_;
    wl_surface* surface_;
    xdg_surface* xdgSurface_;
    xdg_toplevel* toplevel_;
    zxdg_toplevel_decoration_v1* decoration_;
    bool abandoned_ = false;     // to be made anew by libdecor
    ToplevelConfigure pending_;  // the toplevel's last configure, applied with the surface's
    SIZE minimum_{0, 0}, maximum_{0, 0};
};

class XdgToplevels final : public Toplevels {
public:
    explicit XdgToplevels(Connection& connection) : connection_(connection) {}

    std::unique_ptr<Toplevel> make(wl_surface* surface, ToplevelListener& listener) override
    {
        return std::make_unique<XdgToplevel>(connection_.globals(), surface, listener);
    }

private:
    Connection& connection_;
};

}  // namespace

std::unique_ptr<Toplevels> compositorDecoratedToplevels(Connection& connection)
{
    return std::make_unique<XdgToplevels>(connection);
}

}  // namespace platform::wayland
