// Loads libdecor-0.so.0 once and resolves its functions.
#include "libdecor_library.h"
#include "platform/driver/diagnostics.h"
#include "platform/host/shared_library.h"

#include <optional>
#include <string>

namespace platform::wayland::decor {
namespace {

// Resolves all or nothing: the first name that cannot be resolved ends the load with nullopt, so a
// returned Library has had every listed function resolved.
std::optional<Library> load()
{
    std::string reason;
    void* handle = host::openLibrary("libdecor-0.so.0", reason);
    if (!handle) {
        diagnostic(Diagnostic::cannotLoadLibdecor, reason);
        return std::nullopt;
    }
    Library loaded;
#define PLATFORM_LIBDECOR_RESOLVE(name)                       \
    if (!host::resolveFunction(handle, loaded.name, #name)) { \
        diagnostic(Diagnostic::libdecorLacksFunction, #name); \
        return std::nullopt;                                  \
    }
    PLATFORM_LIBDECOR_FUNCTIONS(PLATFORM_LIBDECOR_RESOLVE)
#undef PLATFORM_LIBDECOR_RESOLVE
    return loaded;
}

}  // namespace

const Library* library()
{
    // The static runs load on the first call and keeps a failure too, so later calls return null
    // without trying again or repeating the diagnostic.
    static const std::optional<Library> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace platform::wayland::decor
