// Rectangles compared field by field, for the platform's own code: the Win32 headers give RECT
// no comparison. In the global namespace, beside RECT, so that lookup finds them from any
// namespace.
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
