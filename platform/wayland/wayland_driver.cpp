// The wayland driver: its window table and its GL table, each handed the other's side of the
// seam; its start: a compositor answers with what a window needs.
#include "egl_driver.h"
#include "platform/choice/host_drivers.h"
#include "wayland_windows.h"

namespace platform::wayland {
namespace {

struct Driver {
    WaylandWindows windows{gl};
    EglDriver gl{windows};
};

Driver& theDriver()
{
    static Driver driver;
    return driver;
}

}  // namespace

bool start(std::string& reason)
{
    return theDriver().windows.start(reason);
}

bool drawsWithEgl()
{
    return theDriver().gl.starts();
}

WindowDriver& windowDriver()
{
    return theDriver().windows;
}

GlDriver& glDriver()
{
    return theDriver().gl;
}

}  // namespace platform::wayland
