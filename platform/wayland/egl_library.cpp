// Loads libEGL.so.1 once and resolves the EGL functions and the OpenGL 1.1 table.
#include "egl_library.h"
#include "platform/driver/diagnostics.h"
#include "platform/host/shared_library.h"

#include <string>

namespace platform::wayland::egl {
namespace {

Library load()
{
    Library loaded;
    std::string reason;
    void* handle = host::openLibrary("libEGL.so.1", reason);
    if (!handle) {
        diagnostic(Diagnostic::cannotLoadLibEGL, reason);
        return loaded;
    }
#define PLATFORM_EGL_RESOLVE(result, name, params) host::resolveFunction(handle, loaded.name, #name);
    PLATFORM_EGL_FUNCTIONS(PLATFORM_EGL_RESOLVE)
#undef PLATFORM_EGL_RESOLVE
#define PLATFORM_EGL_REQUIRE(result, name, params)          \
    if (!loaded.name) {                                     \
        diagnostic(Diagnostic::libEGLLacksFunction, #name); \
        return loaded;                                      \
    }
    PLATFORM_EGL_FUNCTIONS(PLATFORM_EGL_REQUIRE)
#undef PLATFORM_EGL_REQUIRE
    // NOTE: EGL 1.5 answers core functions too; older ones only extensions, so the GL
    // library itself is asked for what EGL does not give.
    void* gl = host::openLibrary("libOpenGL.so.0", reason);
#define PLATFORM_GL11_RESOLVE(result, name, params, args)                                             \
    loaded.gl11.name = reinterpret_cast<decltype(loaded.gl11.name)>(loaded.eglGetProcAddress(#name)); \
    if (!loaded.gl11.name && gl)                                                                      \
        host::resolveFunction(gl, loaded.gl11.name, #name);
    PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_RESOLVE)
#undef PLATFORM_GL11_RESOLVE
    // Both libraries stay loaded for the life of the process.
    loaded.loaded = true;
    return loaded;
}

}  // namespace

const Library& library()
{
    static const Library loaded = load();
    return loaded;
}

}  // namespace platform::wayland::egl
