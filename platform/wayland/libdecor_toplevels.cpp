// Toplevels through libdecor where the compositor does not decorate windows: libdecor's frame
// draws the title bar and buttons beside the surface (its cairo plugin) and turns content sizes
// into window sizes. libdecor is loaded only here, so a program on a compositor that decorates
// never pays for it, nor for the plugin it loads.
#include "libdecor_library.h"
#include "platform/driver/diagnostics.h"
#include "toplevel.h"
#include "wayland_connection.h"

namespace platform::wayland {
namespace {

using decor::Library;

class LibdecorToplevel final : public Toplevel {
public:
    LibdecorToplevel(const Library& library, ToplevelListener& listener) : library_(library), listener_(listener) {}
    ~LibdecorToplevel() override
    {
        if (frame_)
            library_.libdecor_frame_unref(frame_);
    }

    // False where libdecor cannot make the surface a toplevel.
    bool decorate(libdecor* context, wl_surface* surface)
    {
        static libdecor_frame_interface frameInterface = [] {
            libdecor_frame_interface listener{};
            listener.configure = configure;
            listener.close = close;
            listener.commit = commit;
            return listener;
        }();
        frame_ = library_.libdecor_decorate(context, surface, &frameInterface, this);
        return frame_ != nullptr;
    }

    void setTitle(const std::string& utf8) override { library_.libdecor_frame_set_title(frame_, utf8.c_str()); }
    void setAppId(const char* appId) override { library_.libdecor_frame_set_app_id(frame_, appId); }

    // NOTE: a frame that cannot be resized keeps its content's size as both its limits.
    void setActions(const ToplevelActions& actions) override
    {
        const int granted = (actions.resize ? LIBDECOR_ACTION_RESIZE : 0) |
                            (actions.minimize ? LIBDECOR_ACTION_MINIMIZE : 0) |
                            (actions.fullScreen ? LIBDECOR_ACTION_FULLSCREEN : 0);
        const int withheld =
            (LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_MINIMIZE | LIBDECOR_ACTION_FULLSCREEN) & ~granted;
        if (granted)
            library_.libdecor_frame_set_capabilities(frame_, static_cast<libdecor_capabilities>(granted));
        if (withheld)
            library_.libdecor_frame_unset_capabilities(frame_, static_cast<libdecor_capabilities>(withheld));
    }

    // NOTE: libdecor sends the limits with the frame's next commit.
    void setSizeLimits(SIZE minimum, SIZE maximum) override
    {
        library_.libdecor_frame_set_min_content_size(frame_, minimum.cx, minimum.cy);
        library_.libdecor_frame_set_max_content_size(frame_, maximum.cx, maximum.cy);
    }

    void setFullScreen(wl_output* output) override { library_.libdecor_frame_set_fullscreen(frame_, output); }
    void unsetFullScreen() override { library_.libdecor_frame_unset_fullscreen(frame_); }
    void setMinimized() override { library_.libdecor_frame_set_minimized(frame_); }
    void setDecorated(bool decorated) override { library_.libdecor_frame_set_visibility(frame_, decorated); }
    void map() override { library_.libdecor_frame_map(frame_); }
    void resized(SIZE content) override { commitFrame(content, nullptr); }

private:
    // The frame's answer to a configure, or without one to a new content size.
    void commitFrame(SIZE content, libdecor_configuration* configuration)
    {
        libdecor_state* state = library_.libdecor_state_new(content.cx, content.cy);
        library_.libdecor_frame_commit(frame_, state, configuration);
        library_.libdecor_state_free(state);
    }

    static void configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data)
    {
        auto* self = static_cast<LibdecorToplevel*>(data);
        const Library& library = self->library_;
        ToplevelConfigure& report = self->last_;
        report.size.reset();
        int width = 0, height = 0;
        if (library.libdecor_configuration_get_content_size(configuration, frame, &width, &height) && width > 0 &&
            height > 0)
            report.size = SIZE{width, height};
        libdecor_window_state states = LIBDECOR_WINDOW_STATE_NONE;
        if (library.libdecor_configuration_get_window_state(configuration, &states))
            report.activated = states & LIBDECOR_WINDOW_STATE_ACTIVE;
        self->commitFrame(self->listener_.configure(report), configuration);
        self->listener_.acknowledged();
    }

    static void close(libdecor_frame*, void* data) { static_cast<LibdecorToplevel*>(data)->listener_.closeRequested(); }
    static void commit(libdecor_frame*, void* data)
    {
        static_cast<LibdecorToplevel*>(data)->listener_.commitRequested();
    }

    const Library& library_;
    ToplevelListener& listener_;
    libdecor_frame* frame_ = nullptr;
    ToplevelConfigure last_;  // its states stand where a configure brings none
};

class LibdecorToplevels final : public Toplevels {
public:
    LibdecorToplevels(const Library& library, libdecor* context) : library_(library), context_(context) {}
    ~LibdecorToplevels() override { library_.libdecor_unref(context_); }

    std::unique_ptr<Toplevel> make(wl_surface* surface, ToplevelListener& listener) override
    {
        auto toplevel = std::make_unique<LibdecorToplevel>(library_, listener);
        if (!toplevel->decorate(context_, surface))
            return nullptr;
        return toplevel;
    }

private:
    const Library& library_;
    libdecor* context_;
};

void libdecorError(libdecor*, libdecor_error, const char* message)
{
    diagnostic(Diagnostic::libdecorError, message);
}

}  // namespace

bool libdecorLoads()
{
    return decor::library() != nullptr;
}

std::unique_ptr<Toplevels> libdecorToplevels(Connection& connection, std::string& reason)
{
    const Library* library = decor::library();
    if (!library) {
        reason = "libdecor-0.so.0 cannot be loaded";
        return nullptr;
    }
    static libdecor_interface contextInterface = [] {
        libdecor_interface listener{};
        listener.error = libdecorError;
        return listener;
    }();
    libdecor* context = library->libdecor_new(connection.display(), &contextInterface);
    if (!context) {
        reason = "libdecor cannot start on the compositor";
        return nullptr;
    }
    return std::make_unique<LibdecorToplevels>(*library, context);
}

}  // namespace platform::wayland
