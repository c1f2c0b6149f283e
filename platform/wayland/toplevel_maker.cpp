#include "toplevel_maker.h"
#include "platform/driver/diagnostics.h"
#include "wayland_connection.h"

namespace platform::wayland {

bool ToplevelMaker::start(std::string& reason)
{
    // NOTE: where the compositor draws the decorations, libdecor would draw none; it is not
    // even loaded then, nor the plugin that it loads.
    clientDecorates_ = !link_.globals().decorationManager;
    toplevels_ = clientDecorates_ ? libdecorToplevels(link_, reason) : compositorDecoratedToplevels(link_);
    return toplevels_ != nullptr;
}

std::unique_ptr<Toplevel> ToplevelMaker::make(wl_surface* surface, ToplevelListener& listener)
{
    return toplevels_->make(surface, listener);
}

bool ToplevelMaker::canDecorateOnClient()
{
    return !clientDecorates_ && !clientDecorationFailed_ && libdecorLoads();
}

void ToplevelMaker::decorateOnClient()
{
    if (clientDecorates_ || clientDecorationFailed_)
        return;
    std::string reason;
    std::unique_ptr<Toplevels> made = libdecorToplevels(link_, reason);
    if (!made) {
        clientDecorationFailed_ = true;
        diagnostic(Diagnostic::noClientDecorations, reason);
        return;
    }
    toplevels_ = std::move(made);
    clientDecorates_ = true;
}

}  // namespace platform::wayland
