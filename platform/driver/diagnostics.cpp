// The stand-in's diagnostics, from their one list, on stderr.
#include "platform/driver/diagnostics.h"

#include <cstdio>

namespace platform {
namespace {

// Expands the shared diagnostic list into a constant table, looks a row up by enumerator to
// compose the line, and prints that line on stderr.
struct Entry {
    const char* layer;
    const char* text;
};

#define PLATFORM_DIAGNOSTIC_ENTRY(layer, name, text) {#layer, text},
constexpr Entry entries[] = {PLATFORM_DIAGNOSTICS(PLATFORM_DIAGNOSTIC_ENTRY)};
#undef PLATFORM_DIAGNOSTIC_ENTRY

}  // namespace

std::string diagnosticLine(Diagnostic which, const std::string& detail)
{
    // Enumerators and rows expand from the same list in the same order, so screenDCNotProvided,
    // value 0, selects row 0.
    const Entry& entry = entries[static_cast<std::size_t>(which)];
    std::string line = std::string("platform: ") + entry.layer + ": " + entry.text;
    // Without a detail no trailing space is left; unknownDriver with "mir" ends in "(wayland or
    // x11): mir".
    if (!detail.empty())
        line += " " + detail;
    return line;
}

void diagnostic(Diagnostic which, const std::string& detail)
{
    std::fprintf(stderr, "%s\n", diagnosticLine(which, detail).c_str());
}

}  // namespace platform
