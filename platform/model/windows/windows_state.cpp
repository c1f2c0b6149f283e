// The windows area's state and the look-ups that the other areas use.
#include "windows_state.h"

#include "platform/driver/model.h"

namespace platform::model {

WindowsState& windowsState()
{
    static WindowsState state;
    return state;
}

void resetWindows()
{
    windowsState() = WindowsState{};
}

HWND activeWindow()
{
    return windowsState().activeWindow;
}

Window* findWindow(HWND window)
{
    auto& windows = windowsState().windows;
    auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

HWND windowOfDC(HDC dc)
{
    auto& contexts = windowsState().deviceContexts;
    auto found = contexts.find(dc);
    return found == contexts.end() ? nullptr : found->second;
}

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* target = findWindow(window);
    if (!target || !target->procedure)
        return 0;
    // The procedure may destroy the window; nothing of the record is used after the call.
    WNDPROC procedure = target->procedure;
    return procedure(window, message, wParam, lParam);
}

}  // namespace platform::model
