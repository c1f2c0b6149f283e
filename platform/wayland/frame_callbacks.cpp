/*
 * Holds at most one unanswered frame callback per window. beforeSwap may wait for the previous
 * one, then requests the next; done, dispatched inside waitFor, nulls the window's map slot, and
 * that ends the wait. The slot's address is the listener's data, so an entry must outlive its
 * callback.
 */
#include "frame_callbacks.h"
#include "platform/driver/swap_pacing.h"
#include "wayland_connection.h"

#include <poll.h>

#include <cerrno>
#include <chrono>

namespace platform::wayland {

void FrameCallbacks::done(void* data, wl_callback* callback, std::uint32_t)
{
    wl_callback_destroy(callback);
    *static_cast<wl_callback**>(data) = nullptr;
}

void FrameCallbacks::beforeSwap(HWND window, wl_surface* surface, int interval)
{
    wl_callback*& pending = pending_[window];
    const SwapPacing pacing = swapPacing(interval, pending != nullptr);
    if (pacing.waitMilliseconds > 0)
        waitFor(&pending, pacing.waitMilliseconds);
    // A callback still unanswered after the wait stays, and the swap goes ahead without a second
    // request.
    if (!pacing.asksForFrame || pending)
        return;
    wl_display* display = connection().display();
    if (!queue_)
        queue_ = wl_display_create_queue(display);
    // The wrapper creates the callback already on queue_, while the surface itself keeps its own
    // queue.
    auto* wrapped = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
    pending = wl_surface_frame(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    static const wl_callback_listener listener = {done};
    wl_callback_add_listener(pending, &listener, &pending);
}

void FrameCallbacks::windowGone(HWND window)
{
    const auto found = pending_.find(window);
    if (found == pending_.end())
        return;
    // Destroyed before the erase, or a late done would write into the erased slot.
    if (found->second)
        wl_callback_destroy(found->second);
    pending_.erase(found);
}

void FrameCallbacks::waitFor(wl_callback* const* pending, int milliseconds)
{
    Connection& link = connection();
    wl_display* display = link.display();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    link.flush();
    while (*pending) {
        // A read can be prepared only once queue_ is empty; dispatching what it holds may already
        // answer the callback.
        while (wl_display_prepare_read_queue(display, queue_) != 0)
            if (wl_display_dispatch_queue_pending(display, queue_) < 0)
                link.lost();
        if (!*pending) {
            wl_display_cancel_read(display);
            return;
        }
        // Truncated: 0.4 ms left gives 0, so poll is skipped and ready stays 0, ending the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        int ready = 0;
        if (left > 0) {
            while ((ready = poll(&readable, 1, static_cast<int>(left))) < 0 && errno == EINTR) {
            }
        }
        if (ready <= 0) {
            wl_display_cancel_read(display);
            return;
        }
        // Events of the other queues are read too; they wait there for the main loop.
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_queue_pending(display, queue_) < 0)
            link.lost();
    }
}

}  // namespace platform::wayland
