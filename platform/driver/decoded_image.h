// A picture as a driver decodes it for the GDI+ calls: 0xAARRGGBB words, the top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace platform
