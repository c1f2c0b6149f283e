// Window creation and destruction and the simple window queries: CreateWindowExA,
// DestroyWindow, IsWindow, IsWindowVisible, IsIconic, GetWindowTextA, SetWindowTextA.
// Child windows, owners and menus are left out: every window is a top-level window of the
// one thread.
#include "windows_state.h"
#include "window_frame.h"

#include <algorithm>

namespace platform::model {
namespace {

// Sends both messages directly, without WM_WINDOWPOSCHANGED, so a new window hears its size and
// position even if its procedure handles that message itself. The size is packed with the width in
// the low word: 640 by 480 gives 0x01E00280.
void sendCreationSize(HWND handle)
{
    Window* window = findWindow(handle);
    if (!window)
        return;
    const RECT& client = window->state.clientRect;
    deliver(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
    deliver(handle, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
}

// The largest a window may grow unless its procedure says otherwise.
POINT primaryMonitorSize()
{
    // The first monitor in the driver's list counts as the primary one; without monitors the size
    // is 0 by 0.
    const std::vector<Monitor> monitors = windowDriver().monitors();
    if (monitors.empty())
        return {0, 0};
    const RECT& primary = monitors.front().rect;
    return {primary.right - primary.left, primary.bottom - primary.top};
}

// Takes a window that the model created out again, without any message.
void discard(HWND handle)
{
    // Removes the driver's window, the record and the Z order entry. Device contexts and
    // activation are left to the caller. A handle that never entered the Z order does no harm
    // here.
    WindowsState& model = windowsState();
    windowDriver().destroyWindow(handle);
    model.windows.erase(handle);
    model.zOrder.erase(std::remove(model.zOrder.begin(), model.zOrder.end(), handle), model.zOrder.end());
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (refused(StandIn::CreateWindowExA, className))
        return nullptr;
    WindowClass* windowClass = findClass(className);
    if (!windowClass)
        return nullptr;

    const HWND handle = newHandle<HWND>();
    // The record must be in the map before the first message, because deliver finds the procedure
    // through it. The reference is used only until messages start, as a handler may erase the
    // record.
    Window& window = windowsState().windows[handle];
    window.procedure = windowClass->record.lpfnWndProc;
    window.classStyle = windowClass->record.style;
    window.instance = instance;
    window.id = reinterpret_cast<LONG_PTR>(menu);
    // Fixes the range of indexes that the window long functions accept for this window; the bytes
    // start as zero.
    window.extraBytes.assign(static_cast<std::size_t>(windowClass->record.cbWndExtra), 0);
    platform::WindowState& view = window.state;
    view.handle = handle;
    view.className = windowClass->name;
    view.title = windowName ? windowName : "";
    // Visibility and the minimised state are kept as flags of their own. The window starts hidden,
    // and the caller's WS_VISIBLE is acted on at the end through ShowWindow.
    view.style = style & ~(WS_VISIBLE | WS_MINIMIZE);
    view.exStyle = exStyle & ~WS_EX_TOPMOST;
    // A default x makes y default too, and likewise width and height. The marker is replaced
    // before the sums below, which would otherwise use it as a coordinate.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;
    view.windowRect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    recomputeClient(window);
    // No message has been sent yet, so a refusal by the driver needs no more than dropping the
    // record.
    if (!platform::windowDriver().createWindow(view)) {
        windowsState().windows.erase(handle);
        return nullptr;
    }

    CREATESTRUCTA creation{param,      instance,  menu,   nullptr, height, width, y, x, static_cast<LONG>(style),
                           windowName, className, exStyle};
    MINMAXINFO limits{};
    limits.ptMaxSize = limits.ptMaxTrackSize = primaryMonitorSize();
    // Comes before WM_NCCREATE, so a procedure that attaches its data there must cope with this
    // message without it.
    deliver(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // A refusal here is followed by WM_NCDESTROY alone, without WM_DESTROY. The handler may
    // already have destroyed the window, so it is discarded only if still there.
    if (!deliver(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&creation))) {
        deliver(handle, WM_NCDESTROY, 0, 0);
        if (findWindow(handle))
            discard(handle);
        return nullptr;
    }
    // From this stage on a refusal takes the full way out, with WM_DESTROY and WM_NCDESTROY.
    if (deliver(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    sendCreationSize(handle);
    if (findWindow(handle) && (style & WS_VISIBLE))
        ShowWindow(handle, SW_SHOW);
    // The size, move and show handlers may have destroyed the window, and its handle must not be
    // returned then.
    return findWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND handle)
{
    if (refused(StandIn::DestroyWindow))
        return FALSE;
    Window* window = findWindow(handle);
    // The flag makes a nested call from a WM_DESTROY handler return FALSE instead of sending the
    // messages again.
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    // Another window can take over before WM_DESTROY. The record stays until both messages are
    // delivered, since deliver and handlers that query the window need it.
    activateOtherThan(handle);
    deliver(handle, WM_DESTROY, 0, 0);
    deliver(handle, WM_NCDESTROY, 0, 0);
    WindowsState& model = windowsState();
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    for (auto dc = model.deviceContexts.begin(); dc != model.deviceContexts.end();)
        dc = dc->second == handle ? model.deviceContexts.erase(dc) : std::next(dc);
    discard(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle)
{
    if (refused(StandIn::IsWindow))
        return FALSE;
    return findWindow(handle) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND handle)
{
    if (refused(StandIn::IsWindowVisible))
        return FALSE;
    Window* window = findWindow(handle);
    return window && window->state.visible;
}

BOOL WINAPI IsIconic(HWND handle)
{
    if (refused(StandIn::IsIconic))
        return FALSE;
    Window* window = findWindow(handle);
    // SW_HIDE leaves the minimised state alone, so a hidden window can still be iconic.
    return window && window->state.minimized;
}

int WINAPI GetWindowTextA(HWND handle, LPSTR text, int maxCount)
{
    if (refused(StandIn::GetWindowTextA))
        return 0;
    Window* window = findWindow(handle);
    return window ? copyText(window->state.title, text, maxCount) : 0;
}

BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text)
{
    if (refused(StandIn::SetWindowTextA))
        return FALSE;
    Window* window = findWindow(handle);
    if (!window)
        return FALSE;
    // A null text gives an empty title. The title is set directly, and the procedure gets no
    // WM_SETTEXT.
    window->state.title = text ? text : "";
    platform::windowDriver().windowChanged(window->state);
    return TRUE;
}
