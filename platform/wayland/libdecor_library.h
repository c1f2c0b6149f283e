// libdecor, loaded from libdecor-0.so.0 the first time a compositor needs its decorations (one
// that offers no xdg-decoration): the functions the driver calls, listed once. The header gives
// the types; the program does not link the library.
#pragma once

#include <libdecor.h>

namespace platform::wayland::decor {

#define PLATFORM_LIBDECOR_FUNCTIONS(X)         \
    X(libdecor_new)                            \
    X(libdecor_unref)                          \
    X(libdecor_decorate)                       \
    X(libdecor_frame_unref)                    \
    X(libdecor_frame_set_title)                \
    X(libdecor_frame_set_app_id)               \
    X(libdecor_frame_set_capabilities)         \
    X(libdecor_frame_unset_capabilities)       \
    X(libdecor_frame_set_min_content_size)     \
    X(libdecor_frame_set_max_content_size)     \
    X(libdecor_frame_set_fullscreen)           \
    X(libdecor_frame_unset_fullscreen)         \
    X(libdecor_frame_set_minimized)            \
    X(libdecor_frame_set_visibility)           \
    X(libdecor_frame_map)                      \
    X(libdecor_frame_commit)                   \
    X(libdecor_state_new)                      \
    X(libdecor_state_free)                     \
    X(libdecor_configuration_get_content_size) \
    X(libdecor_configuration_get_window_state)

struct Library {
#define PLATFORM_LIBDECOR_POINTER(name) decltype(&::name) name = nullptr;
    PLATFORM_LIBDECOR_FUNCTIONS(PLATFORM_LIBDECOR_POINTER)
#undef PLATFORM_LIBDECOR_POINTER
};

// The loaded library, null (with one diagnostic line, once) where the host has no usable one.
const Library* library();

}  // namespace platform::wayland::decor
