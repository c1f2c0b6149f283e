// The x11 driver: its window table and its GL table, each handed the other's side of the seam.
#include "glx_driver.h"
#include "platform/choice/host_drivers.h"
#include "x11_windows.h"

namespace platform::x11 {
namespace {

struct Driver {
    X11Windows windows{gl};
    GlxDriver gl{windows};
};

Driver& theDriver()
{
    static Driver driver;
    return driver;
}

}  // namespace
}  // namespace platform::x11

platform::WindowDriver& platform::x11::windowDriver()
{
    return x11::theDriver().windows;
}

platform::GlDriver& platform::x11::glDriver()
{
    return x11::theDriver().gl;
}
