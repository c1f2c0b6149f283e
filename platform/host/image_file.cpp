// Opens a picture file, tells JPEG from PNG by its signature and hands it to its decoder.
#include "../model/window_driver.h"
#include "image_decoding.h"

#include <cstring>
#include <memory>

namespace platform::host {

bool imageFits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= maximumImageBytes && height <= maximumImageBytes &&
           width * height <= maximumImageBytes / 4;
}

bool decodeImageFile(const std::string& path, DecodedImage& image) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    unsigned char signature[8] = {};
    const std::size_t read = std::fread(signature, 1, sizeof signature, file.get());
    std::rewind(file.get());
    static constexpr unsigned char jpeg[] = {0xFF, 0xD8, 0xFF};
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Picture decoded;
    bool ok = false;
    if (read >= sizeof jpeg && std::memcmp(signature, jpeg, sizeof jpeg) == 0)
        ok = decodeJpeg(file.get(), decoded);
    else if (read >= sizeof png && std::memcmp(signature, png, sizeof png) == 0)
        ok = decodePng(file.get(), decoded);
    if (ok) image = DecodedImage{decoded.width, decoded.height, std::move(decoded.argb)};
    return ok;
}

}  // namespace platform::host
