// The modal message box on the X server.
#pragma once

#include "win32.h"

#include <X11/Xlib.h>

namespace platform::x11 {

// Shows caption, text (lines split at '\n') and an OK button, centred on the area of the root
// window (the primary monitor), until OK is clicked, Enter, Escape or Space is pressed or the
// box is closed. Other windows' events wait in the queue.
void showMessageBox(Display* display, ::Window owner, const RECT& area, const char* caption, const char* text);

}  // namespace platform::x11
