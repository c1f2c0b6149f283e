// The names of the stand-in's functions, from their one list.
#include "platform/driver/stand_in_functions.h"

#include <iterator>
#include <ostream>

namespace platform {
namespace {

#define PLATFORM_STAND_IN_NAME(name) #name,
#define PLATFORM_GL11_NAME(result, name, params, args) #name,
// The two lists must expand in the order that StandIn uses, because an enumerator's value is the
// index here: AdjustWindowRectEx is 0, ChoosePixelFormat 1.
constexpr const char* names[] = {PLATFORM_STAND_IN_FUNCTIONS(PLATFORM_STAND_IN_NAME)
                                     PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_NAME)};
#undef PLATFORM_GL11_NAME
#undef PLATFORM_STAND_IN_NAME

}  // namespace

const char* nameOf(StandIn function)
{
    // No range check: the value must be a listed enumerator.
    return names[static_cast<std::size_t>(function)];
}

std::optional<StandIn> standInNamed(std::string_view name)
{
    // Compares whole names, case included; the matching index converts straight back to its
    // enumerator.
    for (std::size_t index = 0; index < std::size(names); ++index)
        if (name == names[index])
            return static_cast<StandIn>(index);
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, StandIn function)
{
    return out << nameOf(function);
}

}  // namespace platform
