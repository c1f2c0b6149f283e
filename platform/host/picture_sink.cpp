// PictureSink: a decoder's rows, held in storage that grows with the rows asked for.
#include "platform/driver/window_driver.h"
#include "image_decoding.h"

#include <algorithm>
#include <utility>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the decoders write 0xAARRGGBB words as blue, green, red, alpha bytes: a little-endian host"
#endif

namespace platform::host {
namespace {

// The first storage a picture gets, in rows of its width: enough for a small picture in one go.
constexpr std::size_t firstRowsWords = std::size_t{1} << 16;

}  // namespace

bool imageFits(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width <= maximumImageBytes && height <= maximumImageBytes &&
           width * height <= maximumImageBytes / 4;
}

bool PictureSink::start(std::uint32_t width, std::uint32_t height)
{
    width_ = height_ = 0;
    rows = 0;
    pixels = {};
    if (!imageFits(width, height))
        return false;
    width_ = width;
    height_ = height;
    return true;
}

std::uint32_t* PictureSink::row(std::uint32_t y)
{
    if (y >= rows) {
        const std::size_t needed = std::size_t{y} + 1;
        const std::size_t heldRows = pixels.capacity() / width_;
        if (needed > heldRows) {
            // Doubling keeps the copies few; the cap at the picture's height keeps the last
            // growth exact, so a finished picture holds no spare capacity.
            const std::size_t firstRows = std::max<std::size_t>(1, firstRowsWords / width_);
            const std::size_t grown = std::max({needed, heldRows * 2, firstRows});
            pixels.reserve(std::min<std::size_t>(grown, height_) * width_);
        }
        pixels.resize(needed * width_);
        rows = needed;
    }
    return pixels.data() + std::size_t{y} * width_;
}

bool PictureSink::finish(DecodedImage& image)
{
    if (height_ == 0 || rows != height_)
        return false;
    image = DecodedImage{static_cast<int>(width_), static_cast<int>(height_), std::move(pixels)};
    width_ = height_ = 0;
    rows = 0;
    return true;
}

}  // namespace platform::host
