// Opens a picture file, tells its format by its signature and hands it to that format's decoder.
#include "../model/driver.h"
#include "image_decoding.h"

#include <algorithm>
#include <initializer_list>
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
    const auto starts = [&](std::initializer_list<unsigned char> bytes) {
        return read >= bytes.size() && std::equal(bytes.begin(), bytes.end(), signature);
    };
    Picture decoded;
    bool ok = false;
    if (starts({0xFF, 0xD8, 0xFF}))
        ok = decodeJpeg(file.get(), decoded);
    else if (starts({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        ok = decodePng(file.get(), decoded);
    else if (starts({'B', 'M'}))
        ok = decodeBmp(file.get(), decoded);
    else if (starts({'G', 'I', 'F', '8', '7', 'a'}) || starts({'G', 'I', 'F', '8', '9', 'a'}))
        ok = decodeGif(file.get(), decoded);
    else if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42}))
        ok = decodeTiff(file.get(), decoded);
    if (ok) image = DecodedImage{decoded.width, decoded.height, std::move(decoded.argb)};
    return ok;
}

}  // namespace platform::host
