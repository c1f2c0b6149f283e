// The stand-in's diagnostics, on stderr.
#include "platform/driver/diagnostics.h"

#include <cstdio>

namespace platform {

void diagnostic(const std::string& text)
{
    std::fprintf(stderr, "platform: %s\n", text.c_str());
}

}  // namespace platform
