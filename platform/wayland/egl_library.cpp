// Loads libEGL.so.1 once and resolves the EGL functions and the OpenGL 1.1 table.
#include "egl_library.h"
#include "platform/driver/diagnostics.h"

#include <dlfcn.h>

#include <string>

namespace platform::wayland::egl {
namespace {

template <typename Function>
void resolve(void* handle, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
}

Library load()
{
    Library loaded;
    void* handle = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        diagnostic(Diagnostic::cannotLoadLibEGL, reason ? reason : "unknown reason");
        return loaded;
    }
#define PLATFORM_EGL_RESOLVE(result, name, params) resolve(handle, loaded.name, #name);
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
    void* gl = dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL);
#define PLATFORM_GL11_RESOLVE(result, name, params, args)                                             \
    loaded.gl11.name = reinterpret_cast<decltype(loaded.gl11.name)>(loaded.eglGetProcAddress(#name)); \
    if (!loaded.gl11.name && gl)                                                                      \
        resolve(gl, loaded.gl11.name, #name);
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
