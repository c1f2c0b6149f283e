// The wayland driver's two tables, and its start: a compositor answers with what a window needs.
#include "egl_driver.h"
#include "platform/driver/host_drivers.h"
#include "wayland_windows.h"

namespace platform::wayland {

WaylandWindows& theWindows()
{
    static WaylandWindows windows;
    return windows;
}

EglDriver& theEgl()
{
    static EglDriver gl(theWindows());
    return gl;
}

bool start(std::string& reason)
{
    return theWindows().start(reason);
}

bool drawsWithEgl()
{
    return theEgl().starts();
}

WindowDriver& windowDriver()
{
    return theWindows();
}

GlDriver& glDriver()
{
    return theEgl();
}

}  // namespace platform::wayland
