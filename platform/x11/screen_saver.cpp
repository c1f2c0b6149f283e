#include "screen_saver.h"

#include <X11/extensions/scrnsaver.h>

namespace platform::x11 {

void ScreenSaver::hold(Display* display, bool wanted)
{
    if (wanted == held_)
        return;
    // NOTE: the server counts suspensions per client; one at a time is kept here.
    int event = 0, error = 0;
    if (!XScreenSaverQueryExtension(display, &event, &error))
        return;
    held_ = wanted;
    XScreenSaverSuspend(display, wanted ? True : False);
    XFlush(display);
}

}  // namespace platform::x11
