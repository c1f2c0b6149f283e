// The x11 driver alone, whatever the environment names: for the tests that prove it.
#include "platform/choice/host_drivers.h"

platform::WindowDriver& platform::windowDriver()
{
    return platform::x11::windowDriver();
}

platform::GlDriver& platform::glDriver()
{
    return platform::x11::glDriver();
}
