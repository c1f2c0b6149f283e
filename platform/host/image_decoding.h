// Decoding picture files into the model's 0xAARRGGBB pixels, top row first: host code that any
// driver on a POSIX host can use. Each decoder writes rows into a PictureSink as its data
// arrives, so memory follows the rows a file really delivers, not the size its header claims.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {
struct DecodedImage;
}

namespace platform::host {

// Decodes a picture file, its format told by its first bytes. False for a missing or
// unreadable file, another format, a corrupt or truncated picture, or one too big to hold;
// the image is then left as it was.
bool decodeImageFile(const std::string& path, DecodedImage& image);
// The same for an open, seekable stream, read from its first byte.
bool decodeImageStream(std::FILE* file, DecodedImage& image);

// Pictures are refused beyond this many bytes of pixels: sizes are checked in 64 bits
// before anything is allocated, so no product of dimensions can overflow.
constexpr std::uint64_t maximumImageBytes = std::uint64_t{1} << 30;
bool imageFits(std::uint64_t width, std::uint64_t height);

// Where a decoder writes its picture. It starts the picture with the size from the file's
// header, then fills rows of width() words, each pixel 0xAARRGGBB in host order (on this
// little-endian host the bytes blue, green, red, alpha, which libjpeg's JCS_EXT_BGRA and
// libpng's png_set_bgr with an alpha filler after write directly).
// Storage covers the rows asked for so far and grows geometrically with them, never to the
// header's figure up front: a lying header costs only the rows its data delivers. Rows may be
// asked in any order, but the storage covers every row up to the highest one asked, so a
// decoder whose rows come bottom-up checks first that its file can hold them.
class PictureSink {
public:
    // False, with nothing allocated, for a size that imageFits refuses. Starts afresh when
    // called again.
    bool start(std::uint32_t width, std::uint32_t height);
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }

    // Row y (below height) of a started picture; every row up to y exists afterwards, rows
    // that were never written holding 0 (transparent black).
    std::uint32_t* row(std::uint32_t y);

    // Hands the picture to image, without copying, when every row exists; otherwise false
    // and image is left as it was.
    bool finish(DecodedImage& image);

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::size_t rows = 0;
    std::vector<std::uint32_t> pixels;
};

// One decoder per format, each reading its format from the start of the stream into sink.
// False for a corrupt or truncated picture, one the sink refuses, memory that runs out, or a
// stream error; a warning about damaged pixels counts as a failure too (a damaged texture is
// no texture).
// NOTE: libjpeg and libpng report errors by longjmp; a decoder keeps objects with destructors
// out of the frames that the jump crosses.
using Decoder = bool (*)(std::FILE* file, PictureSink& sink);
bool decodeJpeg(std::FILE* file, PictureSink& sink);
bool decodePng(std::FILE* file, PictureSink& sink);
bool decodeBmp(std::FILE* file, PictureSink& sink);
bool decodeGif(std::FILE* file, PictureSink& sink);
bool decodeTiff(std::FILE* file, PictureSink& sink);

}  // namespace platform::host
