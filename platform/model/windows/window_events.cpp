// How the host's window events enter the model: activation, the close box, placement and frame
// changes, a change of the monitors and the host window's end are sent to the window at once,
// as the platform sends them.
#include "platform/driver/window_events.h"
#include "platform/driver/rectangles.h"
#include "windows_state.h"

#include <algorithm>

namespace platform::feed {

using namespace platform::model;

void activation(HWND window, bool active)
{
    if (!active) {
        deactivate(window);
        return;
    }
    activate(window);
    // The host gave the window the input focus, minimised or not.
    if (windowsState().activeWindow == window)
        setFocus(window);
}

void closeRequested(HWND window)
{
    deliver(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void clientAreaChanged(HWND handle, const RECT& clientRectOnScreen, bool minimized)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    platform::WindowState& view = window->state;
    const RECT oldClient = view.clientRect;
    const bool wasMinimized = view.minimized;
    // The host's own minimise and restore reach the window as the system commands, whose
    // default processing changes the state (a procedure may refuse them).
    if (minimized && !wasMinimized) {
        deliver(handle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    if (!minimized) {
        // The frame keeps its size around the client area the host gave.
        const RECT& outer = view.windowRect;
        const LONG left = oldClient.left - outer.left, top = oldClient.top - outer.top;
        const LONG right = outer.right - oldClient.right, bottom = outer.bottom - oldClient.bottom;
        view.clientRect = clientRectOnScreen;
        view.windowRect = {clientRectOnScreen.left - left, clientRectOnScreen.top - top,
                           clientRectOnScreen.right + right, clientRectOnScreen.bottom + bottom};
    }
    if (wasMinimized && !minimized) {
        deliver(handle, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    }
    placementChanged(handle, oldClient, wasMinimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void displayChanged()
{
    const std::vector<Monitor> monitors = windowDriver().monitors();
    const RECT primary = monitors.empty() ? RECT{} : monitors.front().rect;
    // wParam: bits per pixel, as the platform reports a desktop of 24-bit colour.
    const WPARAM depth = 32;
    const LPARAM size = MAKELPARAM(primary.right - primary.left, primary.bottom - primary.top);
    std::vector<HWND> windows;
    for (const auto& [handle, window] : windowsState().windows)
        windows.push_back(handle);
    for (HWND handle : windows)
        deliver(handle, WM_DISPLAYCHANGE, depth, size);
}

void frameChanged(HWND handle, const RECT& insets)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    platform::WindowState& view = window->state;
    auto frame = std::find_if(window->hostFrames.begin(), window->hostFrames.end(), [&](const HostFrame& known) {
        return known.style == view.style && known.exStyle == view.exStyle;
    });
    if (frame == window->hostFrames.end())
        frame = window->hostFrames.insert(frame, {view.style, view.exStyle, {}});
    frame->insets = insets;
    const RECT& client = view.clientRect;
    const RECT outer{client.left - insets.left, client.top - insets.top, client.right + insets.right,
                     client.bottom + insets.bottom};
    if (outer == view.windowRect)
        return;
    view.windowRect = outer;
    placementChanged(handle, client, view.minimized, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void windowDestroyed(HWND window)
{
    DestroyWindow(window);
}

}  // namespace platform::feed
