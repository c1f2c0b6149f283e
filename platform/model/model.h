// What drivers and tests may ask of the generic model beyond the input feed: putting it
// back to its start state, what it holds, and its one-line diagnostics.
#pragma once

#include "win32.h"

#include <string>

namespace platform::model {

// Forgets every window, class, queued message, key and button state, the cursor counter,
// the raw input registration, contexts and the current context. Drivers are not told:
// a test resets the driver it runs on itself.
void reset();

// The window that is active now (null when none is), without going through a platform call.
HWND activeWindow();

// The GL contexts that exist: created and not yet deleted.
int liveContextCount();

}  // namespace platform::model

namespace platform {

// Prints one line "platform: <text>" on stderr: the stand-in's own problems, never the
// system's failures (those are reported as the platform reports them).
void diagnostic(const std::string& text);

}  // namespace platform
