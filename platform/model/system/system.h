// The system area of the model, as the rest of the model sees it: the process, its version,
// time, metrics and resources live behind the stand-in functions; only the reset is shared.
#pragma once

namespace platform::model {

// The last error back to 0. The command line stays: the program entry set it.
void resetSystem();

}  // namespace platform::model
