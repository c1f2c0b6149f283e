// The stand-in's own one-line diagnostics, for the model and every driver.
#pragma once

#include <string>

namespace platform {

// Prints one line "platform: <text>" on stderr: the stand-in's own problems, never the
// system's failures (those are reported as the platform reports them).
void diagnostic(const std::string& text);

}  // namespace platform
