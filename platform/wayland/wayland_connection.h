// The one connection to the compositor: the globals the driver binds, the outputs with their
// modes and scales, and the end of the program when the compositor goes away.
#pragma once

#include "platform/driver/window_driver.h"

#include <wayland-client.h>

#include <string>
#include <vector>

struct wl_cursor_theme;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct xdg_wm_base;
struct xdg_activation_v1;
struct zwp_idle_inhibit_manager_v1;
struct zwp_pointer_constraints_v1;
struct zwp_relative_pointer_manager_v1;
struct zxdg_decoration_manager_v1;

namespace platform::wayland {

struct Output {
    wl_output* output = nullptr;
    std::uint32_t name = 0;     // the registry's name of the global
    int width = 0, height = 0;  // the current mode, in pixels
    int scale = 1;
};

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScale = nullptr;
    zwp_relative_pointer_manager_v1* relativePointer = nullptr;
    // Optional: without them the pointer is never locked, idle never inhibited, and the
    // compositor decides alone which window has the focus.
    zwp_pointer_constraints_v1* pointerConstraints = nullptr;
    zwp_idle_inhibit_manager_v1* idleInhibit = nullptr;
    xdg_activation_v1* activation = nullptr;
    xdg_wm_base* wmBase = nullptr;  // answered here when it pings (libdecor binds one of its own)
    zxdg_decoration_manager_v1* decorationManager = nullptr;  // the compositor decorates windows
    std::uint32_t seatVersion = 0;
};

class Connection {
public:
    // Connects to the compositor that WAYLAND_DISPLAY names and reads its globals and outputs.
    // False (with why in reason) when none answers or it lacks what a window needs.
    bool open(std::string& reason);
    bool isOpen() const { return display_ != nullptr; }

    wl_display* display() const { return display_; }
    const Globals& globals() const { return globals_; }
    const std::vector<Output>& outputs() const { return outputs_; }
    // The first output the compositor announced.
    const Output* primaryOutput() const { return outputs_.empty() ? nullptr : &outputs_.front(); }
    const Output* outputOf(const wl_output* output) const;

    // Sends what is queued; dispatches what arrived, without waiting.
    void dispatchPending();
    // Waits until the compositor sends something or another descriptor is readable (-1: none),
    // then dispatches; true when the other descriptor became readable.
    bool waitAndDispatch(int otherFd);
    // Waits for the compositor to answer everything sent so far.
    void roundtrip();
    void flush();

    // The compositor is gone or refused a request: one line and exit code 1, as for the X server.
    [[noreturn]] void lost();

    // Hooks of the seat's capabilities, set by the seat (seat.h).
    void (*seatCapabilities)(void* data, wl_seat* seat, std::uint32_t capabilities) = nullptr;
    void* seatData = nullptr;

private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
    static void outputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               const char*, const char*, std::int32_t)
    {
    }
    static void outputMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
                           std::int32_t refresh);
    static void outputDone(void*, wl_output*) {}
    static void outputScale(void* data, wl_output* output, std::int32_t factor);
    static void seatCapabilitiesEvent(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void seatName(void*, wl_seat*, const char*) {}
    static void wmBasePing(void* data, xdg_wm_base* wmBase, std::uint32_t serial);

    Output* findOutput(const wl_output* output);
    // A compositor that lacks what a window needs is left with nothing of it kept.
    void releaseGlobals();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    Globals globals_;
    std::vector<Output> outputs_;
};

Connection& connection();

}  // namespace platform::wayland
