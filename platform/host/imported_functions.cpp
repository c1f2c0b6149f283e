// Resolves an imported function by its library's soname and its own name, loading the library
// the first time (dlopen keeps one copy, however often it is asked). Its functions bind lazily,
// as those of a library the program links: binding them all at once costs the X11 driver's
// start-up more than loading them did at exec.
#include "imported_functions.h"
#include "platform/driver/diagnostics.h"
#include "shared_library.h"

#include <cstdlib>
#include <string>

namespace platform::host {

void* importedFunction(const char* soname, const char* name)
{
    std::string reason;
    void* library = openLibrary(soname, reason, Binding::atFirstCall);
    if (!library) {
        diagnostic(Diagnostic::cannotLoadHostLibrary, reason);
        std::exit(1);
    }
    void* function = functionAddress(library, name);
    if (!function) {
        diagnostic(Diagnostic::hostLibraryLacksFunction, std::string(soname) + " " + name);
        std::exit(1);
    }
    return function;
}

}  // namespace platform::host
