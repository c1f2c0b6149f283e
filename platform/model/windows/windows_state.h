// The windows area's own state and the helpers its files share.
#pragma once

#include "platform/model/windows/windows.h"

#include <map>
#include <string>
#include <vector>

namespace platform::model {

struct WindowClass {
    WNDCLASSEXA record{};
    std::string name;  // record.lpszClassName points into the caller's memory; this is ours
};

struct WindowsState {
    std::vector<WindowClass> classes;
    std::map<HWND, Window> windows;
    std::map<HDC, HWND> deviceContexts;
    HWND activeWindow = nullptr;
    HWND focusWindow = nullptr;  // the active window, or none while it is minimised
    // The windows from the one active last to the one active longest ago: the Z order of
    // top-level windows, since activation brings a window to the top.
    std::vector<HWND> zOrder;
};

WindowsState& windowsState();

WindowClass* findClass(const char* name);
void recomputeClient(Window& window);

}  // namespace platform::model
