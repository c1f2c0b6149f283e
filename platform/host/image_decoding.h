// Decoding picture files into the model's 0xAARRGGBB pixels, top row first: host code that any
// driver on a POSIX host can use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {
struct DecodedImage;
}

namespace platform::host {

// Decodes a JPEG, PNG, BMP, GIF or TIFF file, told apart by its first bytes. False for a missing or
// unreadable file, another format, a corrupt or truncated picture, or one too big to hold.
bool decodeImageFile(const std::string& path, DecodedImage& image);

// Pictures are refused beyond this many bytes of pixels: sizes are checked in 64 bits
// before anything is allocated, so no product of dimensions can overflow.
constexpr std::uint64_t maximumImageBytes = std::uint64_t{1} << 30;
bool imageFits(std::uint64_t width, std::uint64_t height);

// What a decoder makes: 0xAARRGGBB words, the top row first. The decoders stay clear of
// the platform's names, some of which (INT32) the image libraries' headers name too.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Each decoder reads from the start of an open file.
bool decodeJpeg(std::FILE* file, Picture& picture);
bool decodePng(std::FILE* file, Picture& picture);
bool decodeBmp(std::FILE* file, Picture& picture);
bool decodeGif(std::FILE* file, Picture& picture);
bool decodeTiff(std::FILE* file, Picture& picture);

}  // namespace platform::host
