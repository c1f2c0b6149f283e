// Connects to the compositor, binds the globals the driver uses and keeps the outputs' modes
// and scales. Every read and write goes through here, so that a compositor that goes away (or
// ends the connection over a protocol error) ends the program with one line and exit code 1.
#include "wayland_connection.h"
#include "platform/driver/diagnostics.h"

#include "fractional-scale-v1-client-protocol.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::wayland {
namespace {

// open() connects and makes two round trips, during which libwayland calls the static listeners
// with this Connection as their data; they fill globals_ and outputs_, which the accessors hand
// out. Later, dispatchPending() and waitAndDispatch() bring in events: both announce a read, then
// read or cancel it, then run the listeners. These two, flush() and roundtrip() need an open
// display, and a connection error in them ends in lost(), which does not return.
const char* socketName()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

// Binding above the offered version is a protocol error, so the lower one is taken: with 4 wanted,
// an offer of 3 binds 3 and an offer of 6 binds 4. Proxy must be the type that belongs to
// interface, as the cast checks nothing.
template <typename Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
            std::uint32_t wanted)
{
    return static_cast<Proxy*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

void Connection::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version)
{
    auto* self = static_cast<Connection*>(data);
    Globals& globals = self->globals_;
    const auto is = [&](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
    if (is(wl_compositor_interface)) {
        globals.compositor = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    } else if (is(wl_subcompositor_interface)) {
        globals.subcompositor = bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
    } else if (is(wl_shm_interface)) {
        globals.shm = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (is(wl_seat_interface) && !globals.seat) {
        // Only the first seat is bound; a further one matches no branch. This repeats the minimum
        // that bind() takes, so the 8 must change in both places.
        globals.seatVersion = std::min<std::uint32_t>(version, 8);
        globals.seat = bind<wl_seat>(registry, name, &wl_seat_interface, version, 8);
        // libwayland keeps the pointer to the listener and copies nothing, so the table must
        // outlive the proxy.
        static const wl_seat_listener seatListener{seatCapabilitiesEvent, seatName};
        wl_seat_add_listener(globals.seat, &seatListener, self);
    } else if (is(wl_output_interface)) {
        Output output;
        output.name = name;
        output.output = bind<wl_output>(registry, name, &wl_output_interface, version, 2);
        // The two null entries are the name and description events, which came with version 4;
        // bound at 2 at most, the output does not send them. A higher version needs handlers here.
        static const wl_output_listener outputListener{outputGeometry, outputMode, outputDone,
                                                       outputScale,    nullptr,    nullptr};
        // The data is the Connection and not the Output, because outputs_ moves its elements as it
        // grows; the handlers find theirs by the proxy.
        wl_output_add_listener(output.output, &outputListener, self);
        self->outputs_.push_back(output);
    } else if (is(wp_viewporter_interface)) {
        globals.viewporter = bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface)) {
        globals.fractionalScale =
            bind<wp_fractional_scale_manager_v1>(registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(zwp_relative_pointer_manager_v1_interface)) {
        globals.relativePointer = bind<zwp_relative_pointer_manager_v1>(
            registry, name, &zwp_relative_pointer_manager_v1_interface, version, 1);
    } else if (is(zwp_pointer_constraints_v1_interface)) {
        globals.pointerConstraints =
            bind<zwp_pointer_constraints_v1>(registry, name, &zwp_pointer_constraints_v1_interface, version, 1);
    } else if (is(zwp_idle_inhibit_manager_v1_interface)) {
        globals.idleInhibit =
            bind<zwp_idle_inhibit_manager_v1>(registry, name, &zwp_idle_inhibit_manager_v1_interface, version, 1);
    } else if (is(xdg_activation_v1_interface)) {
        globals.activation = bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, version, 1);
    } else if (is(xdg_wm_base_interface)) {
        globals.wmBase = bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
        static const xdg_wm_base_listener wmBaseListener{wmBasePing};
        xdg_wm_base_add_listener(globals.wmBase, &wmBaseListener, self);
    } else if (is(zxdg_decoration_manager_v1_interface)) {
        globals.decorationManager =
            bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    }
}

void Connection::wmBasePing(void*, xdg_wm_base* wmBase, std::uint32_t serial)
{
    xdg_wm_base_pong(wmBase, serial);
}

void Connection::globalRemove(void* data, wl_registry*, std::uint32_t name)
{
    auto* self = static_cast<Connection*>(data);
    auto& outputs = self->outputs_;
    // The registry reports the removal of other globals here too; their names match no output and
    // are ignored.
    const auto gone = std::find_if(outputs.begin(), outputs.end(), [&](const Output& o) { return o.name == name; });
    if (gone == outputs.end())
        return;
    wl_output_destroy(gone->output);
    outputs.erase(gone);
}

// The result points into outputs_, so it holds only until an output is added or removed.
Output* Connection::findOutput(const wl_output* output)
{
    for (Output& known : outputs_)
        if (known.output == output)
            return &known;
    return nullptr;
}

const Output* Connection::outputOf(const wl_output* output) const
{
    return const_cast<Connection*>(this)->findOutput(output);
}

void Connection::outputMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
                            std::int32_t)
{
    Output* known = static_cast<Connection*>(data)->findOutput(output);
    // A compositor may also announce modes that are not in use; those are passed over.
    if (known && (flags & WL_OUTPUT_MODE_CURRENT)) {
        known->width = width;
        known->height = height;
    }
}

void Connection::outputScale(void* data, wl_output* output, std::int32_t factor)
{
    // A factor of 0 or less is stored as 1, so the scale can be divided by.
    if (Output* known = static_cast<Connection*>(data)->findOutput(output))
        known->scale = std::max(factor, 1);
}

void Connection::seatCapabilitiesEvent(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    auto* self = static_cast<Connection*>(data);
    // The second round trip of open() brings the first capabilities, so the hook and seatData must
    // be set before it; without a hook the event is dropped.
    if (self->seatCapabilities)
        self->seatCapabilities(self->seatData, seat, capabilities);
}

bool Connection::open(std::string& reason)
{
    if (display_)
        return true;
    // With null, libwayland picks the socket itself; socketName() serves the messages only.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        reason = std::string("no Wayland compositor answers at ") + socketName();
        return false;
    }
    display_ = display;
    registry_ = wl_display_get_registry(display_);
    static const wl_registry_listener registryListener{global, globalRemove};
    wl_registry_add_listener(registry_, &registryListener, this);
    // The first round trip brings the globals, the second what the outputs and the seat say.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        reason = std::string("the Wayland compositor at ") + socketName() + " did not answer";
    } else if (!globals_.compositor || !globals_.wmBase) {
        reason = std::string("the Wayland compositor at ") + socketName() + " offers no " +
                 (globals_.compositor ? "xdg-shell" : "wl_compositor");
    } else {
        return true;
    }
    // The proxies must go before the display they belong to. With display_ null again, a later
    // open() starts afresh.
    releaseGlobals();
    wl_display_disconnect(display_);
    display_ = nullptr;
    return false;
}

void Connection::releaseGlobals()
{
    const Globals& bound = globals_;
    // Each of these types is a wl_proxy underneath, so one loop can free them all. This sends the
    // compositor no request, and open() disconnects right after.
    for (void* proxy :
         {static_cast<void*>(bound.compositor), static_cast<void*>(bound.subcompositor), static_cast<void*>(bound.shm),
          static_cast<void*>(bound.seat), static_cast<void*>(bound.viewporter),
          static_cast<void*>(bound.fractionalScale), static_cast<void*>(bound.relativePointer),
          static_cast<void*>(bound.pointerConstraints), static_cast<void*>(bound.idleInhibit),
          static_cast<void*>(bound.activation), static_cast<void*>(bound.wmBase),
          static_cast<void*>(bound.decorationManager), static_cast<void*>(registry_)})
        if (proxy)
            wl_proxy_destroy(static_cast<wl_proxy*>(proxy));
    for (const Output& output : outputs_)
        wl_output_destroy(output.output);
    registry_ = nullptr;
    // A seat pointer left here would make global() skip the seat at the next open().
    globals_ = {};
    outputs_.clear();
}

void Connection::lost()
{
    // EPROTO means that the compositor ended the connection over a protocol error; any other
    // value, 0 included, counts as gone.
    const int error = display_ ? wl_display_get_error(display_) : 0;
    diagnostic(error == EPROTO ? Diagnostic::compositorRefused : Diagnostic::compositorGone, socketName());
    std::exit(1);
}

void Connection::flush()
{
    while (wl_display_flush(display_) < 0) {
        // EAGAIN means that the socket's buffer is full: wait until it takes more, then send the
        // rest. Another error means that the connection is lost.
        if (errno != EAGAIN)
            lost();
        pollfd writable{wl_display_get_fd(display_), POLLOUT, 0};
        while (poll(&writable, 1, -1) < 0 && errno == EINTR) {
        }
    }
}

void Connection::dispatchPending()
{
    flush();
    // The call fails while events are still queued, so they are dispatched until it succeeds. From
    // then on this thread has announced a read and must either read or cancel, or other threads
    // that read would wait for it.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0)
            lost();
    pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
    // A timeout of 0 only looks whether something has arrived.
    if (poll(&readable, 1, 0) > 0) {
        if (wl_display_read_events(display_) < 0)
            lost();
    } else {
        wl_display_cancel_read(display_);
    }
    // Reading only puts the events in their queues; the listeners run here.
    if (wl_display_dispatch_pending(display_) < 0)
        lost();
}

bool Connection::waitAndDispatch(int otherFd)
{
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0)
            lost();
    // The flush comes after the loop because listeners may queue requests, such as the pong.
    // Unsent, they would wait through the poll below, and the compositor's answer with them.
    flush();
    // With otherFd -1 only the first entry is polled, and the second keeps its revents of 0.
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {otherFd, POLLIN, 0}};
    int ready = 0;
    while ((ready = poll(fds, otherFd >= 0 ? 2 : 1, -1)) < 0 && errno == EINTR) {
    }
    // A hang-up or error counts as readable, so that the read fails and lost() ends the program.
    // When only the other descriptor woke the poll, the announced read is cancelled.
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        if (wl_display_read_events(display_) < 0)
            lost();
    } else {
        wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0)
        lost();
    return otherFd >= 0 && (fds[1].revents & POLLIN);
}

// Listeners run inside this call, so outputs may come and go; a pointer from outputOf() or
// primaryOutput() must be fetched again afterwards.
void Connection::roundtrip()
{
    if (wl_display_roundtrip(display_) < 0)
        lost();
}

Connection& connection()
{
    // Made unconnected at the first call; open() must succeed before anything that uses the
    // display.
    static Connection instance;
    return instance;
}

}  // namespace platform::wayland
