// The screen saver held off while a window of the program is full screen and active, as
// players and games do on the platform, and let go again when it leaves full screen or loses
// the activation (the MIT-SCREEN-SAVER extension's suspension, which ends with the connection).
#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

class ScreenSaver {
public:
    // Suspends or releases it where that changes.
    void hold(Display* display, bool wanted);

private:
    bool held_ = false;
};

}  // namespace platform::x11
