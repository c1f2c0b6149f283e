// A window's surfaces, their scale and their EGL window. The surface carries its window as its
// user data, under a tag of the driver's own, so that the seat finds the window of an event's
// surface in one step.
#include "window_surfaces.h"
#include "platform/driver/rectangles.h"
#include "shm_buffer.h"
#include "toplevel_maker.h"
#include "wayland_connection.h"

#include "fractional-scale-v1-client-protocol.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

#include <wayland-egl.h>

#include <algorithm>

namespace platform::wayland {
namespace {

const char* const windowSurfaceTag = "lumarel window";

wl_proxy* proxyOf(wl_surface* surface)
{
    return reinterpret_cast<wl_proxy*>(surface);
}

}  // namespace

HostWindow::HostWindow(Connection& link, ToplevelMaker& toplevels, const WindowState& windowState)
    : state(windowState), link_(link), toplevels_(toplevels)
{
    const Globals& globals = link_.globals();
    surface = wl_compositor_create_surface(globals.compositor);
    static const wl_surface_listener surfaceListener{surfaceEnter, surfaceLeave};
    wl_surface_add_listener(surface, &surfaceListener, this);
    wl_proxy_set_tag(proxyOf(surface), &windowSurfaceTag);
    if (globals.viewporter)
        viewport_ = wp_viewporter_get_viewport(globals.viewporter, surface);
    if (globals.fractionalScale && globals.viewporter) {
        fractionalScale_ = wp_fractional_scale_manager_v1_get_fractional_scale(globals.fractionalScale, surface);
        static const wp_fractional_scale_v1_listener scaleListener{preferredScale};
        wp_fractional_scale_v1_add_listener(fractionalScale_, &scaleListener, this);
    }
    changes.scaleChanged(scaleOf(), false, surfaceSize);
    applySize();
}

HostWindow::~HostWindow()
{
    inhibitIdle(false);
    if (drawable.eglWindow)
        wl_egl_window_destroy(drawable.eglWindow);
    if (layer_) {
        if (layer_->viewport)
            wp_viewport_destroy(layer_->viewport);
        wl_subsurface_destroy(layer_->subsurface);
        wl_surface_destroy(layer_->surface);
        if (layer_->black)
            wl_buffer_destroy(layer_->black);
    }
    if (fractionalScale_)
        wp_fractional_scale_v1_destroy(fractionalScale_);
    if (viewport_)
        wp_viewport_destroy(viewport_);
    wl_surface_destroy(surface);
}

HostWindow* HostWindow::ofSurface(wl_surface* surface)
{
    if (!surface || wl_proxy_get_tag(proxyOf(surface)) != &windowSurfaceTag)
        return nullptr;
    return static_cast<HostWindow*>(wl_surface_get_user_data(surface));
}

void HostWindow::surfaceEnter(void* data, wl_surface*, wl_output* output)
{
    auto* window = static_cast<HostWindow*>(data);
    window->entered_.push_back(output);
    window->updateScale();
}

void HostWindow::surfaceLeave(void* data, wl_surface*, wl_output* output)
{
    auto* window = static_cast<HostWindow*>(data);
    auto& entered = window->entered_;
    entered.erase(std::remove(entered.begin(), entered.end(), output), entered.end());
    window->updateScale();
}

void HostWindow::preferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t value)
{
    auto* window = static_cast<HostWindow*>(data);
    window->fractional_ = static_cast<int>(value);
    window->updateScale();
}

// The compositor's fractional scale where it gives one; else the largest scale of the outputs
// the surface is on, or the primary output's before it is on any.
int HostWindow::scaleOf() const
{
    if (fractional_ > 0 && link_.globals().viewporter)
        return fractional_;
    int scale = 0;
    for (const wl_output* output : entered_)
        if (const Output* known = link_.outputOf(output))
            scale = std::max(scale, known->scale);
    if (scale == 0)
        scale = link_.primaryOutput() ? link_.primaryOutput()->scale : 1;
    return scale * unitScale;
}

void HostWindow::updateScale()
{
    const bool ownScale = fractional_ > 0 || !entered_.empty();
    if (!changes.scaleChanged(scaleOf(), ownScale, surfaceSize)) {
        if (!fullScreen)
            applySize();
        return;
    }
    const int scale = changes.scale();
    pixels = {pixelsOf(surfaceSize.cx, scale), pixelsOf(surfaceSize.cy, scale)};
    placeSurfaces(true);
    if (layer_ && toplevel && configured)
        attachBlack();
    if (!drawable.eglWindow || layer_)
        wl_surface_commit(surface);
}

void HostWindow::inhibitIdle(bool inhibit)
{
    zwp_idle_inhibit_manager_v1* manager = link_.globals().idleInhibit;
    if (inhibit == (idleInhibitor_ != nullptr) || !manager)
        return;
    if (inhibit) {
        idleInhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(manager, surface);
    } else {
        zwp_idle_inhibitor_v1_destroy(idleInhibitor_);
        idleInhibitor_ = nullptr;
    }
}

wl_output* HostWindow::output() const
{
    for (wl_output* output : entered_)
        if (link_.outputOf(output))
            return output;
    return nullptr;
}

wl_egl_window* HostWindow::makeEglWindow(bool hideAlpha)
{
    if (drawable.eglWindow)
        return drawable.eglWindow;
    const Globals& globals = link_.globals();
    wl_surface* drawn = surface;
    if (hideAlpha && globals.subcompositor) {
        Layer& layer = layer_.emplace();
        drawn = layer.surface = wl_compositor_create_surface(globals.compositor);
        layer.subsurface = wl_subcompositor_get_subsurface(globals.subcompositor, layer.surface, surface);
        // Each buffer shows as soon as it is swapped, not with the window's next commit.
        wl_subsurface_set_desync(layer.subsurface);
        // The pointer stays on the window's own surface.
        wl_region* nowhere = wl_compositor_create_region(globals.compositor);
        wl_surface_set_input_region(layer.surface, nowhere);
        wl_region_destroy(nowhere);
        if (viewport_)
            layer.viewport = wp_viewporter_get_viewport(globals.viewporter, layer.surface);
    }
    drawable.eglWindow = wl_egl_window_create(drawn, std::max<LONG>(pixels.cx, 1), std::max<LONG>(pixels.cy, 1));
    if (layer_) {
        placeSurfaces(false);
        if (!viewport_)
            wl_surface_set_buffer_scale(drawn, bufferScale_);
        wl_surface_commit(drawn);
        if (toplevel && configured) {
            attachBlack();
            wl_surface_commit(surface);
        }
    }
    return drawable.eglWindow;
}

wl_surface* HostWindow::drawnSurface() const
{
    return layer_ ? layer_->surface : surface;
}

// Through the viewports, else a whole buffer scale that divides the pixels.
void HostWindow::placeSurfaces(bool resized)
{
    if (drawable.eglWindow && resized)
        wl_egl_window_resize(drawable.eglWindow, pixels.cx, pixels.cy, 0, 0);
    wl_surface* layerSurface = layer_ ? layer_->surface : nullptr;
    if (viewport_) {
        wp_viewport_set_destination(viewport_, surfaceSize.cx, surfaceSize.cy);
        if (layerSurface)
            wp_viewport_set_destination(layer_->viewport, surfaceSize.cx, surfaceSize.cy);
        return;
    }
    const int scale = changes.scale(), whole = scale / unitScale;
    const int bufferScale = scale % unitScale == 0 && pixels.cx % whole == 0 && pixels.cy % whole == 0 ? whole : 1;
    if (bufferScale == bufferScale_)
        return;
    bufferScale_ = bufferScale;
    wl_surface_set_buffer_scale(surface, bufferScale);
    if (layerSurface)
        wl_surface_set_buffer_scale(layerSurface, bufferScale);
}

// NOTE: through a viewport one black pixel, stretched to the surface, shows the same as a
// buffer of the window's size, which would take a moment to make and fill at each new size.
void HostWindow::attachBlack()
{
    Layer& layer = *layer_;
    const SIZE size = viewport_ ? SIZE{1, 1} : pixels;
    wl_buffer* previous = nullptr;
    if (!layer.black || layer.blackSize.cx != size.cx || layer.blackSize.cy != size.cy) {
        previous = layer.black;
        // NOTE: the unused byte is set too: a compositor that copies it into a picture with
        // alpha (weston's screenshots) would show the window transparent where it is zero.
        layer.black = makeShmBuffer(link_.globals().shm, size.cx, size.cy, WL_SHM_FORMAT_XRGB8888,
                                    [size](unsigned char* bytes, int) {
                                        std::fill_n(reinterpret_cast<std::uint32_t*>(bytes),
                                                    static_cast<std::size_t>(size.cx) * size.cy, 0xFF000000u);
                                    });
        layer.blackSize = size;
    }
    wl_surface_attach(surface, layer.black, 0, 0);
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    if (previous)
        wl_buffer_destroy(previous);
}

void HostWindow::applySize()
{
    const SIZE newPixels{std::max<LONG>(widthOf(state.clientRect), 1), std::max<LONG>(heightOf(state.clientRect), 1)};
    const int scale = changes.scale();
    const SIZE units{std::max(surfaceUnitsOf(newPixels.cx, scale), 1),
                     std::max(surfaceUnitsOf(newPixels.cy, scale), 1)};
    const bool resized = newPixels.cx != pixels.cx || newPixels.cy != pixels.cy;
    const bool rescaled = units.cx != surfaceSize.cx || units.cy != surfaceSize.cy;
    if (!resized && !rescaled)
        return;
    pixels = newPixels;
    surfaceSize = units;
    placeSurfaces(resized);
    const bool shown = toplevel && configured;
    if (layer_ && shown)
        attachBlack();
    if (shown) {
        if (fixedSize)
            toplevel->setSizeLimits(units, units);
        toplevel->resized(units);
    }
    if (!drawable.eglWindow || layer_)
        wl_surface_commit(surface);
}

// The compositor's size and activation for the model; the size the surface takes, which the
// toplevel acknowledges.
SIZE HostWindow::configure(const ToplevelConfigure& configure)
{
    ToplevelReport report;
    if (configure.size && (configure.size->cx != surfaceSize.cx || configure.size->cy != surfaceSize.cy)) {
        report.size = configure.size;
        surfaceSize = *configure.size;
        const int scale = changes.scale();
        pixels = {pixelsOf(surfaceSize.cx, scale), pixelsOf(surfaceSize.cy, scale)};
        placeSurfaces(true);
    }
    if (layer_)
        attachBlack();
    report.activated = activated = configure.activated;
    changes.configured(report);
    configured = true;
    return surfaceSize;
}

void HostWindow::acknowledged()
{
    // The black takes the new size with this configure; EGL's swaps commit only the layer.
    if (layer_)
        wl_surface_commit(surface);
}

void HostWindow::commitRequested()
{
    wl_surface_commit(surface);
}

bool HostWindow::decorationsRefused()
{
    return redecorate = toplevels_.canDecorateOnClient();
}

}  // namespace platform::wayland
