// The input area of the model, as the rest of the model sees it: the message queue, the key
// and button state, raw input and the cursor counter, and default window processing all live
// behind the stand-in functions and the input feed; only their reset is shared.
#pragma once

namespace platform::model {

// No queued or posted message, no quit, no key or button held, the cursor shown, no raw input.
void resetInput();

}  // namespace platform::model
