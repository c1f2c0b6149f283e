// SetRect and AdjustWindowRectEx, over the stand-in's frame metrics, and a window's client
// area inside its frame. Menus are left out: a window never has one, so the menu argument
// adds nothing.
#include "windows_state.h"
#include "window_frame.h"

namespace platform::model {
namespace {

// Thickness of the frame on each side, so all four values are distances inward from the outer
// rectangle, not coordinates.
struct Insets {
    LONG left, top, right, bottom;
};

// The three border kinds don't add up: the first match in this order wins, and the client edge
// comes on top. WS_CAPTION with WS_THICKFRAME gives a border of 8 and a top inset of 8 + 23 = 31.
Insets frameInsets(DWORD style, DWORD exStyle)
{
    LONG border = 0;
    if (style & WS_THICKFRAME)
        border = FrameMetrics::sizingBorder;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        border = FrameMetrics::fixedBorder;
    else if (style & WS_BORDER)
        border = FrameMetrics::thinBorder;
    if (exStyle & WS_EX_CLIENTEDGE)
        border += FrameMetrics::clientEdge;
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so both bits must be set; a plain test for
    // non-zero would give a title bar to a window with WS_BORDER alone.
    const LONG caption = (style & WS_CAPTION) == WS_CAPTION ? FrameMetrics::caption : 0;
    return {border, border + caption, border, border};
}

RECT inside(const RECT& outer, const Insets& insets)
{
    RECT client{outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
                outer.bottom - insets.bottom};
    // An outer rectangle smaller than its frame yields an empty client area, not a negative one:
    // with a width of 10 and insets of 8, left is 8 and right would be 2, so right becomes 8.
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    return client;
}

}  // namespace

RECT outerFromClient(const RECT& client, DWORD style, DWORD exStyle)
{
    const Insets insets = frameInsets(style, exStyle);
    return {client.left - insets.left, client.top - insets.top, client.right + insets.right,
            client.bottom + insets.bottom};
}

RECT clientFromOuter(const RECT& outer, DWORD style, DWORD exStyle)
{
    return inside(outer, frameInsets(style, exStyle));
}

// A host frame counts only if both style words match, so a style the host has not reported falls
// back to the fixed metrics.
RECT clientOfWindow(const Window& window)
{
    const WindowState& view = window.state;
    for (const HostFrame& frame : window.hostFrames)
        if (frame.style == view.style && frame.exStyle == view.exStyle)
            return inside(view.windowRect,
                          {frame.insets.left, frame.insets.top, frame.insets.right, frame.insets.bottom});
    return clientFromOuter(view.windowRect, view.style, view.exStyle);
}

}  // namespace platform::model

using namespace platform::model;

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (refused(StandIn::SetRect) || !rect)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

// Grows the rectangle in place. With WS_CAPTION alone, a client area of 0, 0, 640, 480 becomes -3,
// -26, 643, 483.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (refused(StandIn::AdjustWindowRectEx) || !rect)
        return FALSE;
    *rect = outerFromClient(*rect, style, exStyle);
    return TRUE;
}
