// The frame callbacks that pace each window's swaps (platform/driver/swap_pacing.h), on an
// event queue of their own, so that waiting for one dispatches nothing else: the window's
// other events stay queued for the main loop. Private to this folder.
#pragma once

#include "win32.h"

#include <wayland-client.h>

#include <map>

namespace platform::wayland {

class FrameCallbacks {
public:
    // Before a swap on SURFACE, the surface that EGL commits, at INTERVAL: waits as the
    // pacing rule says, then asks for the next frame with the commit that the swap makes.
    void beforeSwap(HWND window, wl_surface* surface, int interval);
    void windowGone(HWND window);

private:
    // Dispatches this queue until *pending is answered or MILLISECONDS have passed.
    void waitFor(wl_callback* const* pending, int milliseconds);
    static void done(void* data, wl_callback* callback, std::uint32_t time);

    wl_event_queue* queue_ = nullptr;
    std::map<HWND, wl_callback*> pending_;  // null once answered
};

}  // namespace platform::wayland
