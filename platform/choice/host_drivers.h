// The drivers that run on a real host, for the choice of one when the program starts: each
// driver library defines its own entries; the choice defines windowDriver() and glDriver() over
// them.
#pragma once

#include "platform/driver/gl_driver.h"
#include "platform/driver/window_driver.h"

#include <string>

namespace platform::x11 {
// The X server is opened on first use; without one the program ends with one line.
WindowDriver& windowDriver();
GlDriver& glDriver();
}  // namespace platform::x11

namespace platform::wayland {
// Connects to the compositor; false, with why in reason, when none answers with what a window needs.
bool start(std::string& reason);
// EGL runs on the compositor's display (after start).
bool drawsWithEgl();
WindowDriver& windowDriver();
GlDriver& glDriver();
}  // namespace platform::wayland
