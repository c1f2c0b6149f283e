// Fuzzes picture files as the program reads them: bytes through the host decoders into a
// DecodedImage. A decoded picture must be whole; a refused one must leave the image alone.
#include "platform/host/image_decoding.h"
#include "platform/driver/window_driver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // fmemopen refuses an empty buffer; an empty file is covered by the decoder tests.
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    platform::DecodedImage image;
    const bool decoded = platform::host::decodeImageStream(file, image);
    std::fclose(file);
    const bool whole = image.width > 0 && image.height > 0 &&
                       image.argb.size() == static_cast<std::size_t>(image.width) * image.height;
    const bool untouched = image.width == 0 && image.height == 0 && image.argb.empty();
    if (decoded ? !whole : !untouched)
        std::abort();
    return 0;
}
