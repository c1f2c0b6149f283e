// One xdg-shell toplevel of a wl_surface, whoever makes it: the driver itself where the
// compositor decorates windows (xdg-decoration: sway, kwin), libdecor, which draws the
// decorations, where it does not (weston, mutter). The program's windows and the message box
// speak to this alone. Sizes are the content's (the surface without decorations), in surface
// units. Private to this folder.
#pragma once

#include "win32.h"

#include <memory>
#include <optional>
#include <string>

struct wl_output;
struct wl_surface;

namespace platform::wayland {

class Connection;

// What the compositor asked of the toplevel in one configure.
struct ToplevelConfigure {
    std::optional<SIZE> size;  // none where the client chooses its size
    bool activated = false;
};

// What a toplevel tells its surface's owner.
class ToplevelListener {
public:
    // A configure: the answer is the content size the surface takes, which the toplevel
    // acknowledges; the surface's next commit applies both.
    virtual SIZE configure(const ToplevelConfigure& configure) = 0;
    // The configure was acknowledged: what must go with it may be committed now.
    virtual void acknowledged() = 0;
    virtual void closeRequested() = 0;
    // The surface must be committed now (decorations drawn beside it changed).
    virtual void commitRequested() = 0;
    // The compositor that was to decorate the toplevel answered that the client draws the
    // decorations: true where the owner makes the toplevel anew with libdecor, the old one then
    // taking no more configures; false keeps it, undecorated.
    virtual bool decorationsRefused() = 0;

protected:
    ~ToplevelListener() = default;
};

// The buttons that decorations drawn by the client offer; a compositor's own decorations
// follow the size limits instead.
struct ToplevelActions {
    bool resize = true;
    bool minimize = true;
    bool fullScreen = true;
};

// The surface is a toplevel while this lives; destroying it unmaps the surface's role (the
// caller detaches the buffer).
class Toplevel {
public:
    virtual ~Toplevel() = default;

    virtual void setTitle(const std::string& utf8) = 0;
    virtual void setAppId(const char* appId) = 0;
    virtual void setActions(const ToplevelActions& actions) = 0;
    // {0, 0}: no limit.
    virtual void setSizeLimits(SIZE minimum, SIZE maximum) = 0;
    // Full screen on this output (null: the compositor's choice), and back.
    virtual void setFullScreen(wl_output* output) = 0;
    virtual void unsetFullScreen() = 0;
    virtual void setMinimized() = 0;
    // Title bar and frame, or none, where the client draws them; the compositor's own stay.
    virtual void setDecorated(bool decorated) = 0;
    // The first commit of the surface as a toplevel: the compositor answers with a configure.
    virtual void map() = 0;
    // The content took this size outside a configure.
    virtual void resized(SIZE content) = 0;
};

// What makes the toplevels of one connection.
class Toplevels {
public:
    virtual ~Toplevels() = default;
    // Null where the toplevel cannot be made.
    virtual std::unique_ptr<Toplevel> make(wl_surface* surface, ToplevelListener& listener) = 0;
};

// The driver's own toplevels, decorated by the compositor (it offers xdg-decoration).
std::unique_ptr<Toplevels> compositorDecoratedToplevels(Connection& connection);
// libdecor's, decorated by libdecor; null, with reason, where libdecor cannot be loaded or started.
std::unique_ptr<Toplevels> libdecorToplevels(Connection& connection, std::string& reason);
// Whether libdecor loads (one diagnostic line, once, where it does not); it is not started.
bool libdecorLoads();

}  // namespace platform::wayland
