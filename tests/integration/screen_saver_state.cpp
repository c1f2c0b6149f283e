#include "screen_saver_state.h"
#include "x11_harness.h"

#include <X11/extensions/scrnsaver.h>

namespace harness {

ShortScreenSaver::ShortScreenSaver(Display* display) : display_(display)
{
    XGetScreenSaver(display_, &timeout_, &interval_, &blanking_, &exposures_);
    XSetScreenSaver(display_, 1, 0, DontPreferBlanking, AllowExposures);
    XSync(display_, False);
}

// NOTE: a saver left on keeps its window over the screen, and the server then lists no other
// window of the root's: the next test would find no window of the program's.
ShortScreenSaver::~ShortScreenSaver()
{
    XForceScreenSaver(display_, ScreenSaverReset);
    XSetScreenSaver(display_, timeout_, interval_, blanking_, exposures_);
    XSync(display_, False);
}

// NOTE: the server's timer runs from the last input or the last change of the settings,
// whichever came later: three seconds cover the one-second timeout after either.
bool ShortScreenSaver::comesOn() const
{
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    const bool on = waitUntil(
        [&] {
            return XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info) && info->state == ScreenSaverOn;
        },
        3);
    XFree(info);
    return on;
}

}  // namespace harness
