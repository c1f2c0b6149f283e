// The OpenGL 1.1 functions, each forwarding to the driver's table. While no context is
// current, or the driver lacks the entry, a call does nothing and answers zero, as the
// platform's library does without a current context.
#include "model_state.h"

using namespace platform::model;

#define PLATFORM_GL11_EXPORT(result, name, params, args)                                  \
    result APIENTRY name params {                                                         \
        if (refused(#name) || !state().currentContext) return static_cast<result>(0);    \
        const auto entry = platform::hostDriver().gl11().name;                           \
        return entry ? entry args : static_cast<result>(0);                              \
    }
PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_EXPORT)
#undef PLATFORM_GL11_EXPORT
