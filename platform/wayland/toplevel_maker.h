// Who makes the toplevels of the program's windows and of the message box: the driver itself
// where the compositor offers xdg-decoration, libdecor where not, and libdecor from then on where
// a compositor that offers it leaves a toplevel's decorations to the client after all. Private to
// this folder.
#pragma once

#include "toplevel.h"

#include <memory>
#include <string>

namespace platform::wayland {

class ToplevelMaker {
public:
    explicit ToplevelMaker(Connection& link) : link_(link) {}

    // After the connection is open: false, with reason, where libdecor is needed and does not start.
    bool start(std::string& reason);
    // Null where the toplevel cannot be made.
    std::unique_ptr<Toplevel> make(wl_surface* surface, ToplevelListener& listener);

    // Whether a toplevel that the compositor leaves undecorated can be made anew with libdecor.
    bool canDecorateOnClient();
    // libdecor's toplevels from now on where it starts; else one diagnostic line, and the
    // driver's stay.
    void decorateOnClient();

private:
    Connection& link_;
    std::unique_ptr<Toplevels> toplevels_;
    bool clientDecorates_ = false;         // toplevels_ are libdecor's
    bool clientDecorationFailed_ = false;  // libdecor did not start where it was needed
};

}  // namespace platform::wayland
