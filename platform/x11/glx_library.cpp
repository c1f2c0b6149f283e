// Loads libGL.so.1 once and resolves the GLX functions and the OpenGL 1.1 table from it.
#include "glx_library.h"
#include "platform/driver/diagnostics.h"
#include "platform/host/shared_library.h"

#include <cstdlib>
#include <string>

namespace platform::x11::glx {
namespace {

void* openLibGL()
{
    std::string reason;
    void* handle = host::openLibrary("libGL.so.1", reason);
    if (!handle) {
        diagnostic(Diagnostic::cannotLoadLibGL, reason);
        std::exit(1);
    }
    return handle;
}

Library load()
{
    void* handle = openLibGL();
    Library loaded;
#define PLATFORM_GLX_RESOLVE(result, name, params) host::resolveFunction(handle, loaded.name, #name);
    PLATFORM_GLX_FUNCTIONS(PLATFORM_GLX_RESOLVE)
#undef PLATFORM_GLX_RESOLVE
#define PLATFORM_GL11_RESOLVE(result, name, params, args) host::resolveFunction(handle, loaded.gl11.name, #name);
    PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_RESOLVE)
#undef PLATFORM_GL11_RESOLVE
#define PLATFORM_GLX_REQUIRE(result, name, params)         \
    if (!loaded.name) {                                    \
        diagnostic(Diagnostic::libGLLacksFunction, #name); \
        std::exit(1);                                      \
    }
    PLATFORM_GLX_FUNCTIONS(PLATFORM_GLX_REQUIRE)
#undef PLATFORM_GLX_REQUIRE
    // The library stays loaded for the life of the process.
    return loaded;
}

}  // namespace

const Library& library()
{
    // Initialised on the first call and then reused; C++ makes other threads wait until load() is
    // done.
    static const Library loaded = load();
    return loaded;
}

}  // namespace platform::x11::glx
