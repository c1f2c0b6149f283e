// The frame that the stand-in draws around a client area, by window style. One place
// fixes its metrics, so AdjustWindowRectEx, window creation and placement agree. They are
// the metrics a Win32 program reads under Wine 8 (GetSystemMetrics, AdjustWindowRectEx).
#pragma once

#include "win32.h"

namespace platform::model {

struct FrameMetrics {
    static constexpr LONG caption = 19;      // WS_CAPTION's title bar: SM_CYCAPTION
    static constexpr LONG sizingBorder = 4;  // WS_THICKFRAME: SM_CXFRAME
    static constexpr LONG fixedBorder = 3;   // WS_DLGFRAME (in WS_CAPTION), WS_EX_DLGMODALFRAME
    static constexpr LONG thinBorder = 1;    // WS_BORDER alone
    static constexpr LONG clientEdge = 2;    // WS_EX_CLIENTEDGE
};

// The outer rectangle around a client rectangle (and back), for these styles.
RECT outerFromClient(const RECT& client, DWORD style, DWORD exStyle);
RECT clientFromOuter(const RECT& outer, DWORD style, DWORD exStyle);

struct Window;
// The client rectangle of a window's outer rectangle: inside the frame that the host drew
// for its style when the host told, inside the stand-in's frame otherwise.
RECT clientOfWindow(const Window& window);

}  // namespace platform::model
