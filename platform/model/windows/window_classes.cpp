// RegisterClassExA, UnregisterClassA and GetClassNameA. Class names compare without
// regard to case, as the platform's do; the module handle is not part of a class's
// identity (a process has one module). Class atoms passed as names are left out.
#include "windows_state.h"

#include <algorithm>
#include <strings.h>

namespace platform::model {

WindowClass* findClass(const char* name)
{
    if (!name)
        return nullptr;
    auto& classes = windowsState().classes;
    auto found = std::find_if(classes.begin(), classes.end(),
                              [name](const WindowClass& c) { return strcasecmp(c.name.c_str(), name) == 0; });
    return found == classes.end() ? nullptr : &*found;
}

}  // namespace platform::model

using namespace platform::model;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    if (refused(StandIn::RegisterClassExA, windowClass ? windowClass->lpszClassName : nullptr))
        return 0;
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA) || !windowClass->lpfnWndProc ||
        !windowClass->lpszClassName || !*windowClass->lpszClassName || windowClass->cbWndExtra < 0 ||
        findClass(windowClass->lpszClassName))
        return 0;
    auto& classes = windowsState().classes;
    classes.push_back({*windowClass, windowClass->lpszClassName});
    classes.back().record.lpszClassName = nullptr;
    classes.back().record.lpszMenuName = nullptr;
    // Atoms of registered classes lie above the range of predefined ones.
    return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE)
{
    if (refused(StandIn::UnregisterClassA, className))
        return FALSE;
    WindowClass* windowClass = findClass(className);
    if (!windowClass)
        return FALSE;
    // The platform keeps a class while windows of it exist.
    for (const auto& [handle, window] : windowsState().windows)
        if (strcasecmp(window.state.className.c_str(), className) == 0)
            return FALSE;
    auto& classes = windowsState().classes;
    classes.erase(classes.begin() + (windowClass - classes.data()));
    return TRUE;
}

int WINAPI GetClassNameA(HWND window, LPSTR className, int maxCount)
{
    if (refused(StandIn::GetClassNameA))
        return 0;
    Window* found = findWindow(window);
    return found ? copyText(found->state.className, className, maxCount) : 0;
}
