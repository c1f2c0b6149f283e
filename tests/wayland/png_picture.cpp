// readPng: libpng's simplified reading, every format turned into RGB.
#include "png_picture.h"

#include <png.h>

// Reads a PNG in libpng's two steps, header then pixels, and packs each pixel's three bytes into
// one number. The picture is changed only after both have succeeded.
bool readPng(const std::string& path, PngPicture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set before the buffer is sized, since PNG_IMAGE_SIZE goes by the format.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(rgb.size() / 3);
    for (std::size_t index = 0; index < picture.pixels.size(); ++index)
        picture.pixels[index] = static_cast<std::uint32_t>(rgb[index * 3]) << 16 |
                                static_cast<std::uint32_t>(rgb[index * 3 + 1]) << 8 | rgb[index * 3 + 2];
    return true;
}
