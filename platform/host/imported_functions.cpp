// Resolves an imported function by its library's soname and its own name, loading the library
// the first time (dlopen keeps one copy, however often it is asked). Its functions bind lazily,
// as those of a library the program links: binding them all at once costs the X11 driver's
// start-up more than loading them did at exec.
#include "imported_functions.h"
#include "platform/driver/diagnostics.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace platform::host {

void* importedFunction(const char* soname, const char* name)
{
    void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        diagnostic(Diagnostic::cannotLoadHostLibrary, error ? error : soname);
        std::exit(1);
    }
    void* function = dlsym(library, name);
    if (!function) {
        diagnostic(Diagnostic::hostLibraryLacksFunction, std::string(soname) + " " + name);
        std::exit(1);
    }
    return function;
}

}  // namespace platform::host
