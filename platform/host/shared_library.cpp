// Loads host libraries by name, each kept for the life of the process (never dlclose'd: their
// functions sit in tables that outlive every caller).
#include "shared_library.h"

#include <dlfcn.h>

namespace platform::host {

void* openLibrary(const char* soname, std::string& reason, Binding binding)
{
    void* library = dlopen(soname, (binding == Binding::atLoad ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        reason = error ? error : std::string(soname) + ": unknown reason";
    }
    return library;
}

void* functionAddress(void* library, const char* name)
{
    return dlsym(library, name);
}

}  // namespace platform::host
