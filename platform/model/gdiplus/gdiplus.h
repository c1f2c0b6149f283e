// The GDI+ area of the model, as the rest of the model sees it: the flat API's bitmaps live
// behind the stand-in functions; only the reset is shared.
#pragma once

namespace platform::model {

// GDI+ not started.
void resetGdiplus();

}  // namespace platform::model
