// Where a window is and whether it shows: MoveWindow, SetWindowPos, ShowWindow,
// UpdateWindow, GetClientRect, GetWindowRect. Painting is left out (UpdateWindow sends
// no WM_PAINT), and so is maximising: SW_MAXIMIZE shows the window as it is.
#include "windows_state.h"
#include "window_frame.h"
#include "platform/driver/rectangles.h"

#include <algorithm>

namespace platform::model {
namespace {

// Makes the window visible; true when it was hidden before.
bool reveal(Window& window)
{
    if (window.state.visible)
        return false;
    window.state.visible = true;
    return true;
}

// A shown window asks the driver whether it becomes the active one.
void offerActivation(HWND handle)
{
    // Looked up afresh, because the messages sent before this call may have destroyed the window.
    // A hidden window, or one that is active already, does not reach the driver, and a refusal
    // leaves the active window as it was.
    Window* window = findWindow(handle);
    if (!window || !window->state.visible || windowsState().activeWindow == handle)
        return;
    if (windowDriver().activateWindow(window->state))
        activate(handle);
}

}  // namespace

// Derives the client rectangle from the outer one. It has to run after a change to windowRect and
// before the driver or the procedure hears of it, or they see the old client area.
void recomputeClient(Window& window)
{
    window.state.clientRect = clientOfWindow(window);
}

// Expects the new rectangles and minimised state to be in the record already; oldClient and
// wasMinimized describe the time before. Example: the client goes from {0, 0, 100, 80} to {10, 0,
// 110, 80}. Width 100 and height 80 are equal, so clientSizeUnchanged is set; left differs, so
// clientMoveUnchanged is not, and only WM_MOVE is left to follow.
void placementChanged(HWND handle, const RECT& oldClient, bool wasMinimized, HWND insertAfter, UINT flags)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    const RECT& client = window->state.clientRect;
    const RECT& outer = window->state.windowRect;
    // Minimising and restoring move the window to and from the icon position, and resize it.
    if (wasMinimized == window->state.minimized) {
        if (widthOf(client) == widthOf(oldClient) && heightOf(client) == heightOf(oldClient))
            flags |= clientSizeUnchanged;
        if (client.left == oldClient.left && client.top == oldClient.top)
            flags |= clientMoveUnchanged;
    }
    // Carries the outer rectangle, although the flags above compare client rectangles. It lives on
    // this stack frame, so the pointer in the message is good only during the call.
    WINDOWPOS position{handle, insertAfter, outer.left, outer.top, widthOf(outer), heightOf(outer), flags};
    deliver(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

}  // namespace platform::model

using namespace platform::model;

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (refused(StandIn::SetWindowPos))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    platform::WindowState& view = window->state;
    // A copy, since recomputeClient overwrites the rectangle before placementChanged compares the
    // two.
    const RECT oldClient = view.clientRect;
    const bool wasMinimized = view.minimized;
    // A move keeps the size: {10, 10, 110, 60} moved to 50, 20 becomes {50, 20, 150, 70}.
    if (!(flags & SWP_NOMOVE)) {
        const LONG w = platform::widthOf(view.windowRect), h = platform::heightOf(view.windowRect);
        view.windowRect = {x, y, x + w, y + h};
    }
    // Measured from the left and top that the move above may just have set, so the order matters.
    // A negative size counts as 0.
    if (!(flags & SWP_NOSIZE)) {
        view.windowRect.right = view.windowRect.left + std::max(cx, 0);
        view.windowRect.bottom = view.windowRect.top + std::max(cy, 0);
    }
    // Only the two topmost handles change the record. Any other insertAfter is just passed on in
    // WINDOWPOS.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            view.topmost = true;
        if (insertAfter == HWND_NOTOPMOST)
            view.topmost = false;
    }
    if (flags & SWP_SHOWWINDOW)
        reveal(*window);
    // Tested after SWP_SHOWWINDOW, so a call with both flags leaves the window hidden, and
    // offerActivation then turns it away.
    if (flags & SWP_HIDEWINDOW)
        view.visible = false;
    recomputeClient(*window);
    platform::windowDriver().windowChanged(view);

    if (flags & SWP_HIDEWINDOW)
        deactivate(handle);
    // From here on the work goes by handle: the procedure may destroy the window, and window and
    // view would then point at an erased record.
    placementChanged(handle, oldClient, wasMinimized, insertAfter, flags);
    if (!(flags & SWP_NOACTIVATE))
        offerActivation(handle);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL)
{
    if (refused(StandIn::MoveWindow))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    const RECT oldClient = window->state.clientRect;
    window->state.windowRect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    recomputeClient(*window);
    platform::windowDriver().windowChanged(window->state);
    placementChanged(handle, oldClient, window->state.minimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// NOTE: the order of the messages is the one Wine shows under a window manager. A window
// is minimised before it is deactivated, so WM_ACTIVATE carries the minimised flag; a
// restored window is activated first, then resized, then told WM_ACTIVATE once more.
BOOL WINAPI ShowWindow(HWND handle, int command)
{
    if (refused(StandIn::ShowWindow))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // The earlier visibility is the return value, so FALSE can also mean that a hidden window was
    // shown. All three values are taken before any message can change them.
    const BOOL wasVisible = window->state.visible;
    const RECT client = window->state.clientRect;
    const bool wasMinimized = window->state.minimized;
    WindowsState& model = windowsState();

    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        deliver(handle, WM_SHOWWINDOW, FALSE, 0);
        // The procedure ran with the window still marked visible and may have destroyed it, hence
        // the second look-up.
        if ((window = findWindow(handle))) {
            window->state.visible = false;
            platform::windowDriver().windowChanged(window->state);
            deactivate(handle);
        }
        return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // A window that is minimised but hidden does not stop here: it still has to be revealed.
        if (wasVisible && wasMinimized)
            return wasVisible;
        if (!wasVisible)
            deliver(handle, WM_SHOWWINDOW, TRUE, 0);
        // The focus goes while the window is not yet marked minimised, which keeps the rule that a
        // minimised window has no focus.
        if (model.focusWindow == handle)
            setFocus(nullptr);
        if (!(window = findWindow(handle)))
            return wasVisible;
        reveal(*window);
        window->state.minimized = true;
        platform::windowDriver().windowChanged(window->state);
        // The client rectangle is not recomputed on this path. The change of the minimised state
        // is what keeps placementChanged from marking size and position as unchanged.
        placementChanged(handle, client, wasMinimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
        deactivate(handle);
        return wasVisible;
    default:
        break;
    }

    // Other commands, such as SW_SHOW and SW_SHOWNA, reveal a minimised window but leave it
    // minimised.
    const bool restores = command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWDEFAULT ||
                          command == SW_SHOWNOACTIVATE || command == SW_SHOWMAXIMIZED;
    const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
    // An answer of 0 to WM_QUERYOPEN keeps the window minimised, and nothing has been changed by
    // then.
    if (wasMinimized && restores && !deliver(handle, WM_QUERYOPEN, 0, 0))
        return wasVisible;
    if (!wasVisible)
        deliver(handle, WM_SHOWWINDOW, TRUE, 0);
    if (!(window = findWindow(handle)))
        return wasVisible;
    reveal(*window);
    if (restores)
        window->state.minimized = false;
    platform::windowDriver().windowChanged(window->state);
    if (activates)
        offerActivation(handle);
    if (wasMinimized && restores) {
        placementChanged(handle, client, wasMinimized, nullptr, SWP_NOZORDER);
        // Read after the messages. The window is not the active one if the command does not
        // activate, the driver refused or a handler activated another.
        if (model.activeWindow == handle) {
            setFocus(handle);
            deliver(handle, WM_ACTIVATE, WA_ACTIVE, 0);
        }
    }
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND handle)
{
    if (refused(StandIn::UpdateWindow))
        return FALSE;
    return findWindow(handle) != nullptr;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect)
{
    if (refused(StandIn::GetClientRect))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window || !rect)
        return FALSE;
    // The stored rectangle shares the coordinates of windowRect, while callers get one that starts
    // at 0, 0: {103, 122, 743, 602} is answered as {0, 0, 640, 480}. A minimised window answers an
    // empty rectangle, yet the stored one stays for the restore.
    const RECT& client = window->state.clientRect;
    *rect =
        window->state.minimized ? RECT{0, 0, 0, 0} : RECT{0, 0, platform::widthOf(client), platform::heightOf(client)};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect)
{
    if (refused(StandIn::GetWindowRect))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window || !rect)
        return FALSE;
    *rect = window->state.windowRect;
    return TRUE;
}
