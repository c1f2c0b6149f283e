// Decoding picture files into the model's 0xAARRGGBB pixels, top row first.
#pragma once

#include "../model/driver.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::x11 {

// Decodes a JPEG or PNG file, told apart by its first bytes. False for a missing or
// unreadable file, another format, a corrupt or truncated picture, or one too big to hold.
bool decodeImageFile(const std::string& path, DecodedImage& image);

// Pictures are refused beyond this many bytes of pixels: sizes are checked in 64 bits
// before anything is allocated, so no product of dimensions can overflow.
constexpr std::uint64_t maximumImageBytes = std::uint64_t{1} << 30;
bool imageFits(std::uint64_t width, std::uint64_t height);

// Each decoder reads from the start of an open file.
bool decodeJpeg(std::FILE* file, DecodedImage& image);
bool decodePng(std::FILE* file, DecodedImage& image);

}  // namespace platform::x11
