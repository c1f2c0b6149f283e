// Rectangles for the platform's own code: compared field by field (the Win32 headers give RECT
// no comparison; in the global namespace, beside RECT, so that lookup finds them from any
// namespace), their sizes, and the program's full-screen form.
#pragma once

#include "win32.h"

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool operator!=(const RECT& a, const RECT& b)
{
    return !(a == b);
}

namespace platform {

inline LONG widthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

inline LONG heightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// The borderless form that covers the monitor exactly: how a program on the platform goes full
// screen, which a driver hands on to the window manager or compositor.
inline bool isFullScreenForm(DWORD style, const RECT& windowRect, const RECT& monitor)
{
    return !(style & (WS_CAPTION | WS_THICKFRAME)) && windowRect == monitor;
}

}  // namespace platform
