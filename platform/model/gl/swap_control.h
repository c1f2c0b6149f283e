// WGL_EXT_swap_control: the swap interval of the window the current context draws to, which
// wglGetProcAddress hands out where the driver's WGL extension string offers it.
#pragma once

#include "win32.h"

namespace platform::model {

BOOL WINAPI swapIntervalEXT(int interval);
int WINAPI getSwapIntervalEXT();

// A window's interval before the program sets one: 1, as on the platform, unless
// LUMAREL_SWAP_INTERVAL names another (a benchmark measures unpaced frames with 0).
int defaultSwapInterval();

}  // namespace platform::model
