// Host libraries that a driver loads at run time (dlopen): only when it needs them, so that a
// program that never uses one does not pay for loading it, or to keep a library's exported
// names away from the stand-in's own. Each stays loaded for the life of the process; its
// functions are resolved by name into a table of the caller's.
#pragma once

#include <string>

namespace platform::host {

// When a library's own calls into other libraries are bound: all as it loads, or each at its
// first call, as in a library the program links.
enum class Binding { atLoad, atFirstCall };

// The library of this name, loaded now or before; null, with dlerror's words in reason, where
// the host cannot load it.
void* openLibrary(const char* soname, std::string& reason, Binding binding = Binding::atLoad);

// The address of the function of this name in the library, null where it has none.
void* functionAddress(void* library, const char* name);

// Points slot at the function of this name; false where the library lacks it.
template <typename Function>
bool resolveFunction(void* library, Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(functionAddress(library, name));
    return slot != nullptr;
}

}  // namespace platform::host
