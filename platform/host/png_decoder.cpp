// PNG pictures through libpng's simplified reading interface, which reports a corrupt or
// truncated file as a failed call rather than through longjmp into our frames.
#include "image_decoding.h"

#include <png.h>

#include <vector>

namespace platform::host {

bool decodePng(std::FILE* file, Picture& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file)) return false;
    if (!imageFits(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    const std::size_t pixelCount = std::size_t{png.width} * png.height;
    std::vector<png_byte> rgba(pixelCount * 4);
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.argb.resize(pixelCount);
    for (std::size_t index = 0; index < pixelCount; ++index) {
        const png_byte* pixel = &rgba[index * 4];
        image.argb[index] = std::uint32_t{pixel[3]} << 24 | std::uint32_t{pixel[0]} << 16 |
                            std::uint32_t{pixel[1]} << 8 | pixel[2];
    }
    return true;
}

}  // namespace platform::host
