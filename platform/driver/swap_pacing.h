// How a swap is paced where the compositor asks for each frame it is about to show (a frame
// callback) and asks for none while the window is hidden or covered: the swap waits for the
// callback that the last swap asked for, but never longer than a frame of a slow output, so a
// hidden window keeps drawing, slowly, instead of blocking. At interval 0 nothing waits; an
// interval above 1 paces as 1, as a compositor asks for frames and counts no vertical blanks.
#pragma once

namespace platform {

// Longer than a frame at 25 Hz; a visible window at 30 Hz and above is paced by its callbacks.
constexpr int frameCallbackTimeoutMilliseconds = 40;

struct SwapPacing {
    int waitMilliseconds;  // for the callback the last swap asked for; 0: none
    bool asksForFrame;     // this swap asks for the next callback
};

// The swap at INTERVAL, with the last swap's callback still to come or not.
constexpr SwapPacing swapPacing(int interval, bool callbackPending)
{
    if (interval <= 0)
        return {0, false};
    return {callbackPending ? frameCallbackTimeoutMilliseconds : 0, true};
}

}  // namespace platform
