// The model's windows as Wayland surfaces: a toplevel (toplevel.h) while shown, with the
// title, the program's app id, a fixed size unless the style has a sizing border, full screen on
// the primary output, minimising; the surface's scale from the outputs it is on (or the
// compositor's fractional scale), drawn in pixels 1:1 through a viewport where there is one.
// NOTE: a Wayland client cannot place its window nor learn where it is; the model keeps the
// placement the program asked for, and only sizes go to the compositor and come back.
#include "wayland_windows.h"
#include "egl_driver.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/input_feed.h"
#include "platform/host/ansi_text.h"
#include "platform/host/image_decoding.h"
#include "platform/host/monotonic_counter.h"
#include "shm_buffer.h"

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

#include <wayland-egl.h>

#include <errno.h>

#include <algorithm>

namespace platform::wayland {
namespace {

LONG widthOf(const RECT& r)
{
    return r.right - r.left;
}
LONG heightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// The borderless form that covers the primary screen: the program's full screen.
bool isFullScreenForm(const WindowState& state, SIZE screen)
{
    const RECT& outer = state.windowRect;
    return !(state.style & (WS_CAPTION | WS_THICKFRAME)) && outer.left == 0 && outer.top == 0 &&
           outer.right == screen.cx && outer.bottom == screen.cy;
}

}  // namespace

bool WaylandWindows::start(std::string& reason)
{
    link_.seatCapabilities = seatCapabilities;
    link_.seatData = this;
    if (!link_.open(reason))
        return false;
    // NOTE: where the compositor draws the decorations, libdecor would draw none; it is not
    // even loaded then, nor the plugin that it loads.
    clientDecorates_ = !link_.globals().decorationManager;
    toplevels_ = clientDecorates_ ? libdecorToplevels(link_, reason) : compositorDecoratedToplevels(link_);
    if (!toplevels_)
        return false;
    link_.roundtrip();
    return true;
}

std::vector<Monitor> WaylandWindows::monitors()
{
    const SIZE primary = screenSize();
    if (primary.cx <= 0 || primary.cy <= 0)
        return {};
    // NOTE: a Wayland client learns nothing of where outputs lie; the primary is the one monitor.
    return {{{0, 0, primary.cx, primary.cy}, true}};
}

SIZE WaylandWindows::screenSize()
{
    const Output* primary = link_.primaryOutput();
    if (!primary)
        return {0, 0};
    return {primary->width, primary->height};
}

std::int64_t WaylandWindows::performanceCounter()
{
    return host::monotonicCounter();
}

std::int64_t WaylandWindows::performanceFrequency()
{
    return host::monotonicCountsPerSecond;
}

HostWindow* WaylandWindows::findWindow(HWND window)
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

HostWindow* WaylandWindows::windowOfSurface(const wl_surface* surface)
{
    for (auto& [handle, window] : windows_)
        if (window.surface == surface)
            return &window;
    return nullptr;
}

void WaylandWindows::surfaceEnter(void* data, wl_surface*, wl_output* output)
{
    auto* window = static_cast<HostWindow*>(data);
    window->entered.push_back(output);
    theWindows().updateScale(*window);
}

void WaylandWindows::surfaceLeave(void* data, wl_surface*, wl_output* output)
{
    auto* window = static_cast<HostWindow*>(data);
    window->entered.erase(std::remove(window->entered.begin(), window->entered.end(), output), window->entered.end());
    theWindows().updateScale(*window);
}

void WaylandWindows::preferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t value)
{
    auto* window = static_cast<HostWindow*>(data);
    window->fractional = static_cast<int>(value);
    theWindows().updateScale(*window);
}

// The compositor's fractional scale where it gives one; else the largest scale of the outputs
// the surface is on, or the primary output's before it is on any.
int WaylandWindows::scaleOf(const HostWindow& window) const
{
    if (window.fractional > 0 && link_.globals().viewporter)
        return window.fractional;
    int scale = 0;
    for (const wl_output* output : window.entered)
        if (const Output* known = link_.outputOf(output))
            scale = std::max(scale, known->scale);
    if (scale == 0)
        scale = link_.primaryOutput() ? link_.primaryOutput()->scale : 1;
    return scale * unitScale;
}

bool WaylandWindows::createWindow(const WindowState& state)
{
    const Globals& globals = link_.globals();
    HostWindow& window = windows_[state.handle];
    window.state = state;
    window.surface = wl_compositor_create_surface(globals.compositor);
    static const wl_surface_listener surfaceListener{surfaceEnter, surfaceLeave};
    wl_surface_add_listener(window.surface, &surfaceListener, &window);
    if (globals.viewporter)
        window.viewport = wp_viewporter_get_viewport(globals.viewporter, window.surface);
    if (globals.fractionalScale && globals.viewporter) {
        window.fractionalScale =
            wp_fractional_scale_manager_v1_get_fractional_scale(globals.fractionalScale, window.surface);
        static const wp_fractional_scale_v1_listener scaleListener{preferredScale};
        wp_fractional_scale_v1_add_listener(window.fractionalScale, &scaleListener, &window);
    }
    window.changes.scaleChanged(scaleOf(window));
    applySize(window);
    link_.flush();
    return true;
}

void WaylandWindows::destroyWindow(HWND handle)
{
    HostWindow* window = findWindow(handle);
    if (!window)
        return;
    theEgl().windowGone(handle);
    hide(*window);
    if (keyboardFocus_ == handle) {
        keyboardFocus_ = nullptr;
        disarmRepeat();
    }
    if (pointerFocus_ == handle)
        pointerFocus_ = nullptr;
    if (window->eglWindow)
        wl_egl_window_destroy(window->eglWindow);
    if (HostWindow::Layer* layer = window->layer ? &*window->layer : nullptr) {
        if (layer->viewport)
            wp_viewport_destroy(layer->viewport);
        wl_subsurface_destroy(layer->subsurface);
        wl_surface_destroy(layer->surface);
        if (layer->black)
            wl_buffer_destroy(layer->black);
    }
    if (window->fractionalScale)
        wp_fractional_scale_v1_destroy(window->fractionalScale);
    if (window->viewport)
        wp_viewport_destroy(window->viewport);
    wl_surface_destroy(window->surface);
    windows_.erase(handle);
    link_.flush();
}

wl_egl_window* WaylandWindows::eglWindowOf(HWND handle, bool hideAlpha)
{
    HostWindow* window = findWindow(handle);
    if (!window)
        return nullptr;
    if (window->eglWindow)
        return window->eglWindow;
    const Globals& globals = link_.globals();
    wl_surface* drawn = window->surface;
    if (hideAlpha && globals.subcompositor) {
        HostWindow::Layer& layer = window->layer.emplace();
        drawn = layer.surface = wl_compositor_create_surface(globals.compositor);
        layer.subsurface = wl_subcompositor_get_subsurface(globals.subcompositor, layer.surface, window->surface);
        // Each buffer shows as soon as it is swapped, not with the window's next commit.
        wl_subsurface_set_desync(layer.subsurface);
        // The pointer stays on the window's own surface.
        wl_region* nowhere = wl_compositor_create_region(globals.compositor);
        wl_surface_set_input_region(layer.surface, nowhere);
        wl_region_destroy(nowhere);
        if (window->viewport)
            layer.viewport = wp_viewporter_get_viewport(globals.viewporter, layer.surface);
    }
    window->eglWindow =
        wl_egl_window_create(drawn, std::max<LONG>(window->pixels.cx, 1), std::max<LONG>(window->pixels.cy, 1));
    if (window->layer) {
        placeSurfaces(*window, false);
        if (!window->viewport)
            wl_surface_set_buffer_scale(drawn, window->bufferScale);
        wl_surface_commit(drawn);
        if (window->toplevel && window->configured) {
            attachBlack(*window);
            wl_surface_commit(window->surface);
        }
    }
    return window->eglWindow;
}

wl_surface* WaylandWindows::drawnSurfaceOf(HWND handle)
{
    HostWindow* window = findWindow(handle);
    if (!window)
        return nullptr;
    return window->layer ? window->layer->surface : window->surface;
}

// The surfaces show the window's pixels in its surface units: through their viewports, else a
// whole buffer scale that divides the pixels.
void WaylandWindows::placeSurfaces(HostWindow& window, bool resized)
{
    const SIZE pixels = window.pixels, units = window.surfaceSize;
    if (window.eglWindow && resized)
        wl_egl_window_resize(window.eglWindow, pixels.cx, pixels.cy, 0, 0);
    wl_surface* layer = window.layer ? window.layer->surface : nullptr;
    if (window.viewport) {
        wp_viewport_set_destination(window.viewport, units.cx, units.cy);
        if (layer)
            wp_viewport_set_destination(window.layer->viewport, units.cx, units.cy);
        return;
    }
    const int scale = window.changes.scale(), whole = scale / unitScale;
    const int bufferScale = scale % unitScale == 0 && pixels.cx % whole == 0 && pixels.cy % whole == 0 ? whole : 1;
    if (bufferScale == window.bufferScale)
        return;
    window.bufferScale = bufferScale;
    wl_surface_set_buffer_scale(window.surface, bufferScale);
    if (layer)
        wl_surface_set_buffer_scale(layer, bufferScale);
}

// The black under the layer, as many pixels as the window has; the caller commits the surface.
void WaylandWindows::attachBlack(HostWindow& window)
{
    HostWindow::Layer& layer = *window.layer;
    wl_buffer* previous = nullptr;
    if (!layer.black || layer.blackSize.cx != window.pixels.cx || layer.blackSize.cy != window.pixels.cy) {
        previous = layer.black;
        // NOTE: the unused byte is set too: a compositor that copies it into a picture with
        // alpha (weston's screenshots) would show the window transparent where it is zero.
        const SIZE size = window.pixels;
        layer.black = makeShmBuffer(link_.globals().shm, size.cx, size.cy, WL_SHM_FORMAT_XRGB8888,
                                    [size](unsigned char* pixels, int) {
                                        std::fill_n(reinterpret_cast<std::uint32_t*>(pixels),
                                                    static_cast<std::size_t>(size.cx) * size.cy, 0xFF000000u);
                                    });
        layer.blackSize = window.pixels;
    }
    wl_surface_attach(window.surface, layer.black, 0, 0);
    wl_surface_damage(window.surface, 0, 0, INT32_MAX, INT32_MAX);
    if (previous)
        wl_buffer_destroy(previous);
}

// The surface shows the model's client area: that many pixels, in as many surface units as
// the scale makes of them.
void WaylandWindows::applySize(HostWindow& window)
{
    const SIZE pixels{std::max<LONG>(widthOf(window.state.clientRect), 1),
                      std::max<LONG>(heightOf(window.state.clientRect), 1)};
    const int scale = window.changes.scale();
    const SIZE units{std::max(surfaceUnitsOf(pixels.cx, scale), 1), std::max(surfaceUnitsOf(pixels.cy, scale), 1)};
    const bool resized = pixels.cx != window.pixels.cx || pixels.cy != window.pixels.cy;
    const bool rescaled = units.cx != window.surfaceSize.cx || units.cy != window.surfaceSize.cy;
    if (!resized && !rescaled)
        return;
    window.pixels = pixels;
    window.surfaceSize = units;
    placeSurfaces(window, resized);
    const bool shown = window.toplevel && window.configured;
    if (window.layer && shown)
        attachBlack(window);
    if (shown) {
        if (window.fixedSize)
            window.toplevel->setSizeLimits(units, units);
        window.toplevel->resized(units);
    }
    if (!window.eglWindow || window.layer)
        wl_surface_commit(window.surface);
}

void WaylandWindows::updateScale(HostWindow& window)
{
    window.changes.scaleChanged(scaleOf(window));
    if (!window.fullScreen)
        applySize(window);
}

void WaylandWindows::applyTitle(HostWindow& window)
{
    if (!window.toplevel || window.title == window.state.title)
        return;
    window.title = window.state.title;
    window.toplevel->setTitle(host::utf8FromAnsi(window.title));
}

SIZE HostWindow::configure(const ToplevelConfigure& configure)
{
    return WaylandWindows::frameConfigure(*this, configure);
}

void HostWindow::acknowledged()
{
    // The black takes the new size with this configure; EGL's swaps commit only the layer.
    if (layer)
        wl_surface_commit(surface);
}

void HostWindow::commitRequested()
{
    wl_surface_commit(surface);
}

// The compositor's size and activation for the model; the size the surface takes, which the
// toplevel acknowledges.
SIZE WaylandWindows::frameConfigure(HostWindow& window, const ToplevelConfigure& configure)
{
    ToplevelReport report;
    if (configure.size &&
        (configure.size->cx != window.surfaceSize.cx || configure.size->cy != window.surfaceSize.cy)) {
        report.size = configure.size;
        window.surfaceSize = *configure.size;
        const int scale = window.changes.scale();
        window.pixels = {pixelsOf(window.surfaceSize.cx, scale), pixelsOf(window.surfaceSize.cy, scale)};
        theWindows().placeSurfaces(window, true);
    }
    if (window.layer)
        theWindows().attachBlack(window);
    report.activated = configure.activated;
    window.changes.configured(report);
    window.configured = true;
    return window.surfaceSize;
}

void WaylandWindows::show(HostWindow& window)
{
    window.toplevel = toplevels_->make(window.surface, window);
    if (!window.toplevel)
        return;
    window.configured = false;
    window.decorated = true;
    window.title.clear();
    applyTitle(window);
    window.toplevel->setAppId(program_invocation_short_name);
    window.fixedSize = !(window.state.style & WS_THICKFRAME);
    window.actions = ToplevelActions{};
    window.actions.resize = !window.fixedSize;
    window.actions.minimize = (window.state.style & WS_MINIMIZEBOX) != 0;
    window.toplevel->setActions(window.actions);
    if (window.fixedSize)
        window.toplevel->setSizeLimits(window.surfaceSize, window.surfaceSize);
    window.fullScreen = false;
    window.minimizeAsked = false;
    applyForm(window);
    window.toplevel->map();
    // NOTE: a toplevel takes no buffer before its first configure; the program may draw as
    // soon as ShowWindow returns, so the answer is awaited here.
    for (int round = 0; round < 50 && !window.configured && !window.redecorate; ++round)
        link_.roundtrip();
    if (window.redecorate)
        redecorate(window);
    else if (!window.configured)
        diagnostic(Diagnostic::windowNotConfigured);
}

bool WaylandWindows::canDecorateOnClient()
{
    return !clientDecorates_ && !clientDecorationFailed_ && libdecorLoads();
}

void WaylandWindows::decorateOnClient()
{
    if (clientDecorates_ || clientDecorationFailed_)
        return;
    std::string reason;
    std::unique_ptr<Toplevels> made = libdecorToplevels(link_, reason);
    if (!made) {
        clientDecorationFailed_ = true;
        diagnostic(Diagnostic::noClientDecorations, reason);
        return;
    }
    toplevels_ = std::move(made);
    clientDecorates_ = true;
}

// NOTE: a toplevel cannot change who draws its decorations; the surface takes a new one.
// Where libdecor does not start, the new one is the driver's again, and stays undecorated.
void WaylandWindows::redecorate(HostWindow& window)
{
    window.redecorate = false;
    decorateOnClient();
    hide(window);
    show(window);
}

bool HostWindow::decorationsRefused()
{
    return redecorate = theWindows().canDecorateOnClient();
}

void WaylandWindows::hide(HostWindow& window)
{
    if (!window.toplevel)
        return;
    window.toplevel.reset();
    window.configured = false;
    // Unmapped: the next toplevel of this surface starts without a buffer.
    wl_surface_attach(window.surface, nullptr, 0, 0);
    wl_surface_commit(window.surface);
}

// NOTE: size limits reach the compositor with the surface's next commit (libdecor's with its
// frame's), and mutter keeps a full-screen window within the limits it has: a fixed size is
// lifted, and committed, before full screen is asked.
void WaylandWindows::liftSizeLimits(HostWindow& window)
{
    ToplevelActions resizable = window.actions;
    resizable.resize = true;
    window.toplevel->setActions(resizable);
    window.toplevel->setSizeLimits({0, 0}, {0, 0});
    if (!window.configured)
        return;
    window.toplevel->resized(window.surfaceSize);
    wl_surface_commit(window.surface);
}

// Full screen on the primary output and back, decorations only with a caption, minimising.
void WaylandWindows::applyForm(HostWindow& window)
{
    Toplevel* toplevel = window.toplevel.get();
    if (!toplevel)
        return;
    const bool fullScreen = isFullScreenForm(window.state, screenSize());
    if (fullScreen != window.fullScreen) {
        window.fullScreen = fullScreen;
        if (fullScreen) {
            if (window.fixedSize)
                liftSizeLimits(window);
            const Output* primary = link_.primaryOutput();
            toplevel->setFullScreen(primary ? primary->output : nullptr);
        } else {
            toplevel->unsetFullScreen();
            if (window.fixedSize) {
                toplevel->setActions(window.actions);
                toplevel->setSizeLimits(window.surfaceSize, window.surfaceSize);
            }
        }
    }
    // NOTE: libdecor's own decorations cannot change before the first configure gave them a size.
    const bool decorated = (window.state.style & WS_CAPTION) == WS_CAPTION;
    if (window.configured && decorated != window.decorated) {
        window.decorated = decorated;
        toplevel->setDecorated(decorated);
    }
    if (window.state.minimized && !window.minimizeAsked)
        toplevel->setMinimized();
    window.minimizeAsked = window.state.minimized;
}

void WaylandWindows::windowChanged(const WindowState& state)
{
    HostWindow* window = findWindow(state.handle);
    if (!window)
        return;
    window->state = state;
    if (state.visible && !window->toplevel)
        show(*window);
    else if (!state.visible && window->toplevel)
        hide(*window);
    applyTitle(*window);
    applyForm(*window);
    if (!window->fullScreen)
        applySize(*window);
    link_.flush();
}

bool WaylandWindows::activateWindow(const WindowState&)
{
    // NOTE: the platform activates the foreground program's window when it is shown; a Wayland
    // client cannot take the focus, so the model's word stands until the compositor says otherwise.
    return true;
}

// What came from the compositor reaches the model here, between dispatches, so that no message
// is sent while the model is in the middle of a call to the driver.
void WaylandWindows::deliverChanges()
{
    std::vector<HWND> handles;
    for (const auto& [handle, window] : windows_)
        handles.push_back(handle);
    for (HWND handle : handles) {
        HostWindow* window = findWindow(handle);
        if (window && window->changes.pending()) {
            window->changes.deliver(handle, window->state.clientRect, window->state.minimized);
            if ((window = findWindow(handle))) {
                const RECT& client = window->state.clientRect;
                window->state.clientRect.right = client.left + window->pixels.cx;
                window->state.clientRect.bottom = client.top + window->pixels.cy;
            }
        }
        if (window && window->redecorate)
            redecorate(*window);
        if (window && window->closeAsked) {
            window->closeAsked = false;
            feed::closeRequested(handle);
        }
    }
}

void WaylandWindows::pollEvents()
{
    link_.dispatchPending();
    repeatKeys();
    deliverChanges();
}

void WaylandWindows::waitEvents()
{
    for (;;) {
        for (const auto& [handle, window] : windows_)
            if (window.changes.pending() || window.closeAsked || window.redecorate)
                return;
        if (link_.waitAndDispatch(repeatTimer_))
            return;
        // A dispatch that queued input or changed a window ends the wait; one that only
        // answered the compositor (a ping, a frame of the decorations) does not.
        if (inputFed_) {
            inputFed_ = false;
            return;
        }
    }
}

bool WaylandWindows::decodeImage(const std::string& hostPath, DecodedImage& image)
{
    return host::decodeImageFile(hostPath, image);
}

}  // namespace platform::wayland
