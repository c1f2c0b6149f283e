// The GL 1.1 calls of a legacy context: the platform's start-up makes one legacy context after
// another on a dummy window of the same pixel format, each only to read the extension string,
// which Mesa answers alike for every legacy context of one config. A legacy context that is not
// bound yet answers the strings that an earlier one of its config read, and is bound for any
// other call.
#include "egl_driver.h"

namespace platform::wayland {
namespace {

EglDriver* tableOwner = nullptr;  // the driver whose legacy table is out

}  // namespace

// The legacy table's functions, from the one list of GL 1.1 functions.
struct LegacyCalls {
    static const Gl11Table& bound() { return tableOwner->boundGl11(); }
#define PLATFORM_LEGACY_CALL(result, name, params, args) \
    static result APIENTRY name params                   \
    {                                                    \
        return bound().name args;                        \
    }
    PLATFORM_GL11_FUNCTIONS(PLATFORM_LEGACY_CALL)
#undef PLATFORM_LEGACY_CALL
};

const Gl11Table& EglDriver::legacyGl11()
{
    static const Gl11Table table = [] {
        Gl11Table calls;
#define PLATFORM_LEGACY_ENTRY(result, name, params, args) calls.name = &LegacyCalls::name;
        PLATFORM_GL11_FUNCTIONS(PLATFORM_LEGACY_ENTRY)
#undef PLATFORM_LEGACY_ENTRY
        calls.glGetString = [](GLenum name) -> const GLubyte* { return tableOwner->legacyString(name); };
        return calls;
    }();
    tableOwner = this;
    return table;
}

const Gl11Table& EglDriver::boundGl11()
{
    bindCurrentContext();
    return egl::library().gl11;
}

const GLubyte* EglDriver::legacyString(GLenum name)
{
    if (current_ && !bound_) {
        const auto known = legacyStrings_.find({current_->config, name});
        if (known != legacyStrings_.end())
            return reinterpret_cast<const GLubyte*>(known->second.c_str());
    }
    const EGLConfig config = current_ ? current_->config : nullptr;
    const Gl11Table& gl = boundGl11();
    const GLubyte* answer = gl.glGetString ? gl.glGetString(name) : nullptr;
    if (!answer || !bound_)
        return answer;
    return reinterpret_cast<const GLubyte*>(
        legacyStrings_.try_emplace({config, name}, reinterpret_cast<const char*>(answer)).first->second.c_str());
}

}  // namespace platform::wayland
