// Which driver the program runs on, chosen once, at the model's first call: the wayland driver
// when WAYLAND_DISPLAY names a compositor that answers with what a window needs and EGL draws on
// it, the x11 driver otherwise; LUMAREL_PLATFORM=wayland or x11 forces one, and a forced one
// that cannot start ends the program with one line.
#include "platform/driver/diagnostics.h"
#include "platform/choice/host_drivers.h"

#include <cstdlib>
#include <string>

namespace {

struct Drivers {
    platform::WindowDriver* windows;
    platform::GlDriver* gl;
};

Drivers x11()
{
    return {&platform::x11::windowDriver(), &platform::x11::glDriver()};
}

Drivers wayland()
{
    return {&platform::wayland::windowDriver(), &platform::wayland::glDriver()};
}

Drivers choose()
{
    const char* forced = std::getenv("LUMAREL_PLATFORM");
    const std::string name = forced ? forced : "";
    std::string reason;
    if (name == "x11")
        return x11();
    if (name == "wayland") {
        if (platform::wayland::start(reason))
            return wayland();
        platform::diagnostic(platform::Diagnostic::forcedDriverCannotStart, reason);
        std::exit(1);
    }
    if (!name.empty()) {
        platform::diagnostic(platform::Diagnostic::unknownDriver, name);
        std::exit(1);
    }
    // NOTE: where EGL cannot draw on the compositor (a driver without Wayland support), the
    // program still runs through the compositor's X server.
    const char* compositor = std::getenv("WAYLAND_DISPLAY");
    if (compositor && *compositor && platform::wayland::start(reason) && platform::wayland::drawsWithEgl())
        return wayland();
    return x11();
}

const Drivers& chosen()
{
    static const Drivers drivers = choose();
    return drivers;
}

}  // namespace

platform::WindowDriver& platform::windowDriver()
{
    return *chosen().windows;
}

platform::GlDriver& platform::glDriver()
{
    return *chosen().gl;
}
