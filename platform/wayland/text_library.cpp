// Loads Cairo, Pango, PangoCairo and GObject once, each by its own name, and resolves the
// message box's functions from the library that defines each.
#include "text_library.h"
#include "platform/driver/diagnostics.h"
#include "platform/host/shared_library.h"

#include <optional>
#include <string>

namespace platform::wayland::text {
namespace {

// Fills one table of function pointers on the first call of library(); the Soname values index
// both sonames and load()'s handles and are the library words of PLATFORM_TEXT_FUNCTIONS, so
// enumerators and file names must keep the same order.
enum Soname { cairo, pango, pangoCairo, gobject, sonameCount };
constexpr const char* sonames[sonameCount] = {"libcairo.so.2", "libpango-1.0.so.0", "libpangocairo-1.0.so.0",
                                              "libgobject-2.0.so.0"};

std::optional<Library> load()
{
    void* handles[sonameCount] = {};
    for (int which = 0; which < sonameCount; ++which) {
        std::string reason;
        if (!(handles[which] = host::openLibrary(sonames[which], reason))) {
            diagnostic(Diagnostic::cannotLoadTextLibrary, reason);
            return std::nullopt;
        }
    }
    Library loaded;
#define PLATFORM_TEXT_RESOLVE(library, name)                            \
    if (!host::resolveFunction(handles[library], loaded.name, #name)) { \
        diagnostic(Diagnostic::textLibraryLacksFunction, #name);        \
        return std::nullopt;                                            \
    }
    // One missing function gives up the whole table, so a caller that gets a table need not check
    // its entries.
    PLATFORM_TEXT_FUNCTIONS(PLATFORM_TEXT_RESOLVE)
#undef PLATFORM_TEXT_RESOLVE
    return loaded;
}

}  // namespace

const Library* library()
{
    // A failure is kept too: the empty optional stays, so later calls return null without another
    // attempt.
    static const std::optional<Library> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace platform::wayland::text
