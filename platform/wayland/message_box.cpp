// The message box on Wayland.
#include "wayland_windows.h"

#include <cstdio>

namespace platform::wayland {

int WaylandWindows::messageBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    return IDOK;
}

}  // namespace platform::wayland
