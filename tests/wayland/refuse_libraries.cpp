// A preload for the tests: dlopen fails for the libraries that LUMAREL_REFUSED_LIBRARIES names
// (separated by spaces), as on a host that lacks them, with dlerror's usual words; every other
// name goes to the real dlopen.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

extern "C" void* dlopen(const char* file, int mode)
{
    using Open = void* (*)(const char*, int);
    static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    const char* refused = std::getenv("LUMAREL_REFUSED_LIBRARIES");
    if (file && refused && (" " + std::string(refused) + " ").find(" " + std::string(file) + " ") != std::string::npos)
        return real(("/nonexistent/" + std::string(file)).c_str(), mode);
    return real(file, mode);
}
