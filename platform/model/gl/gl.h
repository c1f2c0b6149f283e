// The GL area of the model, as the rest of the model sees it: pixel formats on window DCs, the
// WGL contexts and the OpenGL 1.1 exports live behind the stand-in functions; only their reset
// is shared.
#pragma once

namespace platform::model {

// No context, none current. liveContextCount() is in platform/driver/model.h.
void resetGl();

}  // namespace platform::model
