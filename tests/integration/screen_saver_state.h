// The screen saver as a test sees it: set to come on after one idle second while a
// ShortScreenSaver lives (the server's own settings come back after, with the saver off), and
// whether it does.
#pragma once

#include <X11/Xlib.h>

namespace harness {

class ShortScreenSaver {
public:
    explicit ShortScreenSaver(Display* display);
    ~ShortScreenSaver();
    ShortScreenSaver(const ShortScreenSaver&) = delete;
    ShortScreenSaver& operator=(const ShortScreenSaver&) = delete;

    // Whether it comes on while nothing is pressed; false while a client holds it off.
    bool comesOn() const;

private:
    Display* display_;
    int timeout_ = 0, interval_ = 0, blanking_ = 0, exposures_ = 0;
};

}  // namespace harness
