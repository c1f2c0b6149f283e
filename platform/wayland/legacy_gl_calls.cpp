// The GL 1.1 calls of a legacy context: the platform's start-up makes one legacy context after
// another on a dummy window of the same pixel format, each only to read the extension string,
// which Mesa answers alike for every legacy context of one config. A legacy context that is not
// bound yet answers the strings that an earlier one of its config read, and is bound for any
// other call (platform/driver/deferred_gl11.h).
#include "egl_driver.h"

namespace platform::wayland {

const Gl11Table& EglDriver::madeGl11()
{
    bindCurrentContext();
    return egl::library().gl11;
}

const GLubyte* EglDriver::deferredString(GLenum name)
{
    if (current_ && !bound_) {
        const auto known = legacyStrings_.find({current_->config, name});
        if (known != legacyStrings_.end())
            return reinterpret_cast<const GLubyte*>(known->second.c_str());
    }
    const EGLConfig config = current_ ? current_->config : nullptr;
    const Gl11Table& gl = madeGl11();
    const GLubyte* answer = gl.glGetString ? gl.glGetString(name) : nullptr;
    if (!answer || !bound_)
        return answer;
    return reinterpret_cast<const GLubyte*>(
        legacyStrings_.try_emplace({config, name}, reinterpret_cast<const char*>(answer)).first->second.c_str());
}

}  // namespace platform::wayland
