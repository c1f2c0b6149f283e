// Host library functions that the stand-in calls by their own names, defined here as an import
// library defines them: each loads its library at its first call. A program on Wayland never
// loads the X11 libraries, nor a decoder of pictures it does not open, and the libraries stay out
// of the global scope through which every library loaded later (GL's drivers among them) looks up
// each of its symbols; on the platform a program loads a system DLL only when it links it.
// PLATFORM_IMPORTED_FUNCTION(library, result, name, params, args) defines one, with the
// parameters as the library's header declares them, which the compiler holds it to.
#pragma once

#include <cstdlib>

namespace platform::host {

// The function of this name in the library of this soname, loaded now or before; where the host
// has either not, the program ends with one line: it cannot run without them.
void* importedFunction(const char* soname, const char* name);

}  // namespace platform::host

#define PLATFORM_IMPORTED_FUNCTION(library, result, name, params, args)                          \
    extern "C" result name params                                                                \
    {                                                                                            \
        static const auto imported =                                                             \
            reinterpret_cast<decltype(&name)>(platform::host::importedFunction(library, #name)); \
        return imported args;                                                                    \
    }

// The same for a function that never returns.
#define PLATFORM_IMPORTED_NORETURN_FUNCTION(library, name, params, args)                         \
    extern "C" void name params                                                                  \
    {                                                                                            \
        static const auto imported =                                                             \
            reinterpret_cast<decltype(&name)>(platform::host::importedFunction(library, #name)); \
        imported args;                                                                           \
        std::abort();                                                                            \
    }
