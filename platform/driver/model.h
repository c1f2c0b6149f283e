// What drivers and tests may ask of the generic model beyond the input feed: putting it
// back to its start state and what it holds.
#pragma once

#include "win32.h"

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
