// The GL area's state.
#include "gl_state.h"

#include "platform/driver/model.h"
#include "platform/model/gl/gl.h"

namespace platform::model {

GlState& glState()
{
    // Built on the first call, so code in other files cannot reach it before it is constructed.
    static GlState state;
    return state;
}

void resetGl()
{
    glState() = GlState{};
}

int liveContextCount()
{
    return static_cast<int>(glState().contexts.size());
}

}  // namespace platform::model
