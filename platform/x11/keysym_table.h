// Which virtual-key code an X keysym stands for.
#pragma once

#include "platform/driver/window_driver.h"

#include <X11/X.h>

namespace platform::x11 {

// The key's virtual-key code, or 0 for a keysym that no key of a standard keyboard gives.
UINT virtualKeyOf(KeySym keysym);

}  // namespace platform::x11
