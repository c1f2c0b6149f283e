// Loads libGL.so.1 once and resolves the GLX functions and the OpenGL 1.1 table from it.
#include "glx_library.h"
#include "platform/driver/diagnostics.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace platform::x11::glx {
namespace {

// The first call of library() runs load(), which opens the shared object, fills a Library by
// expanding the two function lists, and then checks the GLX list for nulls. A failed open or an
// absent GLX function ends the process with a diagnostic, so whoever gets the table can call its
// GLX pointers without testing them.
void* openLibGL()
{
    void* handle = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        diagnostic(Diagnostic::cannotLoadLibGL, reason ? reason : "unknown reason");
        std::exit(1);
    }
    return handle;
}

template <typename Function>
void resolve(void* handle, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
}

Library load()
{
    void* handle = openLibGL();
    Library loaded;
#define PLATFORM_GLX_RESOLVE(result, name, params) resolve(handle, loaded.name, #name);
    PLATFORM_GLX_FUNCTIONS(PLATFORM_GLX_RESOLVE)
#undef PLATFORM_GLX_RESOLVE
#define PLATFORM_GL11_RESOLVE(result, name, params, args) resolve(handle, loaded.gl11.name, #name);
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
