// What the raw motion of a pointing device means: motion for a mouse; for an absolute device
// (a tablet, a virtual machine's pointer) positions, which raw input reports as such.
#pragma once

#include "win32.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <map>

namespace platform::x11 {

class RawPointer {
public:
    // A RAWMOUSE's motion: lLastX, lLastY and usFlags.
    struct Motion {
        LONG x = 0;
        LONG y = 0;
        USHORT flags = MOUSE_MOVE_RELATIVE;
    };
    // The motion of an XI_RawMotion event; an absolute device's axes that the event leaves
    // out keep their last position.
    Motion motionOf(Display* display, const XIRawEvent& event);

private:
    struct Axis {
        bool absolute = false;
        double minimum = 0;
        double maximum = 0;
        double last = 0;
    };
    struct Device {
        Axis axes[2];
    };
    // The device's first two valuators (x and y), asked of the server the first time it moves.
    Device& device(Display* display, int id);

    std::map<int, Device> devices_;
};

}  // namespace platform::x11
