// Which window is active and which has the keyboard focus: the activation messages in
// the platform's order, and GetActiveWindow, GetForegroundWindow, GetFocus. One program
// owns every window, so the foreground window is the active one. The Z order is the order of
// activation: a destroyed active window hands over to the window below it; one that the host
// deactivates hands over to none, and so, in this model, does one that the program hides or
// minimises.
#include "windows_state.h"

#include <algorithm>
#include <vector>

namespace platform::model {
namespace {

WORD minimizedFlag(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && window->state.minimized ? 1 : 0;
}

// WM_ACTIVATEAPP goes to every window of the program, hidden ones too.
void tellEveryWindow(BOOL active)
{
    std::vector<HWND> handles;
    for (const auto& entry : windowsState().windows)
        handles.push_back(entry.first);
    for (HWND handle : handles)
        deliver(handle, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

void setFocus(HWND handle)
{
    WindowsState& model = windowsState();
    const HWND previous = model.focusWindow;
    if (previous == handle)
        return;
    model.focusWindow = handle;
    if (previous)
        deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle && model.focusWindow == handle)
        deliver(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

void activate(HWND handle, WORD how)
{
    WindowsState& model = windowsState();
    if (!findWindow(handle) || model.activeWindow == handle)
        return;
    const HWND previous = model.activeWindow;
    if (previous) {
        // Cleared before the messages, so that what the procedure does in answer (minimise
        // the window, say) sees an inactive window and does not deactivate it again.
        model.activeWindow = nullptr;
        deliver(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(handle));
        deliver(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimizedFlag(previous)),
                reinterpret_cast<LPARAM>(handle));
    } else {
        tellEveryWindow(TRUE);
    }
    if (!findWindow(handle) || model.activeWindow)
        return;
    model.activeWindow = handle;
    model.zOrder.erase(std::remove(model.zOrder.begin(), model.zOrder.end(), handle), model.zOrder.end());
    model.zOrder.insert(model.zOrder.begin(), handle);
    deliver(handle, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
    // Default processing of WM_ACTIVATE gives the focus to a window that is not minimised.
    deliver(handle, WM_ACTIVATE, MAKEWPARAM(how, minimizedFlag(handle)), reinterpret_cast<LPARAM>(previous));
}

void deactivate(HWND handle)
{
    WindowsState& model = windowsState();
    if (!findWindow(handle) || model.activeWindow != handle)
        return;
    model.activeWindow = nullptr;
    deliver(handle, WM_NCACTIVATE, FALSE, 0);
    deliver(handle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimizedFlag(handle)), 0);
    tellEveryWindow(FALSE);
    if (!model.activeWindow)
        setFocus(nullptr);
}

void activateOtherThan(HWND handle)
{
    WindowsState& model = windowsState();
    if (model.activeWindow != handle)
        return;
    for (HWND below : model.zOrder) {
        const Window* window = findWindow(below);
        if (below == handle || !window || window->destroying || !window->state.visible || window->state.minimized ||
            (window->state.style & WS_DISABLED))
            continue;
        if (windowDriver().activateWindow(window->state)) {
            activate(below);
            return;
        }
        break;
    }
    deactivate(handle);
}

}  // namespace platform::model

using namespace platform::model;

HWND WINAPI GetActiveWindow()
{
    if (refused(StandIn::GetActiveWindow))
        return nullptr;
    return windowsState().activeWindow;
}

HWND WINAPI GetForegroundWindow()
{
    if (refused(StandIn::GetForegroundWindow))
        return nullptr;
    return windowsState().activeWindow;
}

HWND WINAPI GetFocus()
{
    if (refused(StandIn::GetFocus))
        return nullptr;
    return windowsState().focusWindow;
}
