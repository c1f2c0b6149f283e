// The keys of the page by position: a DOM KeyboardEvent.code ("KeyA", "ArrowUp", ...) as the
// xkb keycode of the same place on a PC keyboard, which the shared layout then names.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::web {

// 0 for a code that no PC keyboard position has.
std::uint32_t keycodeOfDomCode(std::string_view code);

}  // namespace platform::web
