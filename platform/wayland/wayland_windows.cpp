// The model's windows on the compositor: a toplevel (toplevel.h) while shown, with the title,
// the program's app id, a fixed size unless the style has a sizing border, full screen on the
// output the window is on, minimising; the program's monitor, the output its window is on; what
// the compositor says of them and of the outputs reaches the model between dispatches.
// NOTE: a Wayland client cannot place its window nor learn where it is; the model keeps the
// placement the program asked for, and only sizes go to the compositor and come back.
#include "wayland_windows.h"
#include "message_box.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/rectangles.h"
#include "platform/driver/window_events.h"
#include "platform/host/ansi_text.h"

#include "xdg-activation-v1-client-protocol.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

namespace platform::wayland {

bool WaylandWindows::start(std::string& reason)
{
    if (!link_.open(reason) || !toplevels_.start(reason))
        return false;
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN")) {
        activationToken_ = token;
        unsetenv("XDG_ACTIVATION_TOKEN");
    }
    link_.roundtrip();
    toldScene_ = scene();
    return true;
}

OutputScene WaylandWindows::scene()
{
    OutputScene now;
    std::optional<std::uint32_t> windowOn;
    for (const Output& output : link_.outputs())
        if (output.width > 0 && output.height > 0)
            now.outputs.push_back({output.name, {output.width, output.height}});
    for (const auto& [handle, window] : windows_) {
        if (const Output* on = window.toplevel ? link_.outputOf(window.output()) : nullptr) {
            windowOn = on->name;
            break;
        }
    }
    if (const OutputSummary* monitor = programMonitor(now.outputs, windowOn))
        now.monitor = monitor->name;
    return now;
}

const Output* WaylandWindows::monitorOutput()
{
    const std::optional<std::uint32_t> monitor = scene().monitor;
    for (const Output& output : link_.outputs())
        if (output.name == monitor)
            return &output;
    return nullptr;
}

SIZE WaylandWindows::monitorSize()
{
    const Output* output = monitorOutput();
    return output ? SIZE{output->width, output->height} : SIZE{0, 0};
}

std::vector<Monitor> WaylandWindows::monitors()
{
    const SIZE size = monitorSize();
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    // NOTE: a Wayland client learns nothing of where outputs lie; the program's is the one monitor.
    return {{{0, 0, size.cx, size.cy}, true}};
}

HostWindow* WaylandWindows::findWindow(HWND window)
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

bool WaylandWindows::createWindow(const WindowState& state)
{
    windows_.try_emplace(state.handle, link_, toplevels_, state);
    link_.flush();
    return true;
}

void WaylandWindows::destroyWindow(HWND handle)
{
    HostWindow* window = findWindow(handle);
    if (!window)
        return;
    retirement_.retire(handle, window->drawable);
    hide(*window);
    seat_.windowGone(*window);
    windows_.erase(handle);
    link_.flush();
}

Drawable* WaylandWindows::drawableOf(HWND handle)
{
    HostWindow* window = findWindow(handle);
    return window ? &window->drawable : nullptr;
}

wl_surface* WaylandWindows::drawnSurfaceOf(HWND handle)
{
    HostWindow* window = findWindow(handle);
    return window ? window->drawnSurface() : nullptr;
}

wl_egl_window* WaylandWindows::makeEglWindow(HWND handle, bool hideAlpha)
{
    HostWindow* window = findWindow(handle);
    return window ? window->makeEglWindow(hideAlpha) : nullptr;
}

void WaylandWindows::applyTitle(HostWindow& window)
{
    if (!window.toplevel || window.title == window.state.title)
        return;
    window.title = window.state.title;
    window.toplevel->setTitle(host::utf8FromAnsi(window.title));
}

void WaylandWindows::show(HostWindow& window)
{
    window.toplevel = toplevels_.make(window.surface, window);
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
    if (window.redecorate) {
        redecorate(window);
        return;
    }
    if (!window.configured)
        diagnostic(Diagnostic::windowNotConfigured);
    // NOTE: a compositor that keeps new windows from taking the focus gives it to the one that
    // presents the token its launcher was given.
    if (!activationToken_.empty() && link_.globals().activation)
        xdg_activation_v1_activate(link_.globals().activation, activationToken_.c_str(), window.surface);
    activationToken_.clear();
}

// NOTE: a toplevel cannot change who draws its decorations; the surface takes a new one.
// Where libdecor does not start, the new one is the driver's again, and stays undecorated.
void WaylandWindows::redecorate(HostWindow& window)
{
    window.redecorate = false;
    toplevels_.decorateOnClient();
    hide(window);
    show(window);
}

void WaylandWindows::hide(HostWindow& window)
{
    if (!window.toplevel)
        return;
    window.toplevel.reset();
    window.configured = window.activated = false;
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

// Full screen on the output the window is on and back, decorations only with a caption, minimising.
void WaylandWindows::applyForm(HostWindow& window)
{
    Toplevel* toplevel = window.toplevel.get();
    if (!toplevel)
        return;
    const SIZE monitor = monitorSize();
    const bool fullScreen =
        isFullScreenForm(window.state.style, window.state.windowRect, {0, 0, monitor.cx, monitor.cy});
    if (fullScreen != window.fullScreen) {
        window.fullScreen = fullScreen;
        if (fullScreen) {
            if (window.fixedSize)
                liftSizeLimits(window);
            // Where the window is on no output yet, the compositor keeps it where it shows it.
            toplevel->setFullScreen(window.output());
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
        window->applySize();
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
    // The active window holds the pointer while the cursor is hidden, and keeps the screen on
    // while it is full screen.
    wl_surface* active = nullptr;
    for (auto& [handle, window] : windows_) {
        const bool isActive = window.toplevel && window.activated && !active;
        if (isActive)
            active = window.surface;
        window.inhibitIdle(isActive && window.fullScreen);
    }
    seat_.activeSurface(active);
    seat_.followPointerScale();
    const OutputScene now = scene();
    if (displayChanged(toldScene_, now)) {
        toldScene_ = now;
        feed::displayChanged();
    }
}

void WaylandWindows::pollEvents()
{
    link_.dispatchPending();
    seat_.repeatKeys();
    deliverChanges();
}

void WaylandWindows::waitEvents()
{
    for (;;) {
        for (const auto& [handle, window] : windows_)
            if (window.changes.pending() || window.closeAsked || window.redecorate)
                return;
        if (displayChanged(toldScene_, scene()))
            return;
        if (link_.waitAndDispatch(seat_.repeatTimer()))
            return;
        // A dispatch that queued input or changed a window ends the wait; one that only
        // answered the compositor (a ping, a frame of the decorations) does not.
        if (seat_.takeInputFed())
            return;
    }
}

int WaylandWindows::messageBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    // Where the box cannot be drawn, the text on stderr is all there is, as without a display.
    if (link_.isOpen() && !seat_.hasModal())
        showMessageBox(link_, monitorOutput(), toplevels_, seat_, caption, text);
    return IDOK;
}

}  // namespace platform::wayland
