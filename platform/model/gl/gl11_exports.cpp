// The OpenGL 1.1 functions, each forwarding to the driver's table. The driver answers
// calls made while no context is current as the platform does (it ignores them); an entry
// the driver lacks does nothing and answers zero.
#include "platform/driver/gl_driver.h"
#include "platform/model/core/core.h"

using namespace platform::model;

#define PLATFORM_GL11_EXPORT(result, name, params, args)     \
    result APIENTRY name params                              \
    {                                                        \
        if (refused(StandIn::name))                          \
            return static_cast<result>(0);                   \
        const auto entry = platform::glDriver().gl11().name; \
        return entry ? entry args : static_cast<result>(0);  \
    }
PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_EXPORT)
#undef PLATFORM_GL11_EXPORT
