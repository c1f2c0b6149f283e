// The deferred table's functions, from the one list of GL 1.1 functions.
#include "platform/driver/deferred_gl11.h"

namespace platform {
namespace {

DeferredContextOwner* tableOwner = nullptr;  // the driver whose deferred table is out

struct DeferredCalls {
#define PLATFORM_DEFERRED_CALL(result, name, params, args) \
    static result APIENTRY name params                     \
    {                                                      \
        return tableOwner->madeGl11().name args;           \
    }
    PLATFORM_GL11_FUNCTIONS(PLATFORM_DEFERRED_CALL)
#undef PLATFORM_DEFERRED_CALL
};

}  // namespace

const Gl11Table& deferredGl11(DeferredContextOwner& owner)
{
    static const Gl11Table table = [] {
        Gl11Table calls;
#define PLATFORM_DEFERRED_ENTRY(result, name, params, args) calls.name = &DeferredCalls::name;
        PLATFORM_GL11_FUNCTIONS(PLATFORM_DEFERRED_ENTRY)
#undef PLATFORM_DEFERRED_ENTRY
        calls.glGetString = [](GLenum name) -> const GLubyte* { return tableOwner->deferredString(name); };
        return calls;
    }();
    tableOwner = &owner;
    return table;
}

}  // namespace platform
