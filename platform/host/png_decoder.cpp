// PNG pictures through libpng's row interface, each row transformed to blue, green, red,
// alpha bytes and written straight into the sink: every colour type and bit depth, tRNS,
// 16-bit samples scaled to 8, gAMA honoured towards sRGB, Adam7 interlacing.
#include "image_decoding.h"

#include <png.h>

#include <new>

namespace platform::host {
namespace {

// Errors leave silently through libpng's jump buffer. Its warnings are about ancillary
// matters (a dropped text chunk, a profile it distrusts): the pixels are whole, so they pass.
[[noreturn]] void leaveDecoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void passOverWarning(png_structp, png_const_charp)
{
}

void readFromStream(png_structp png, png_bytep data, std::size_t length)
{
    if (std::fread(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length)
        png_error(png, "truncated");
}

// NOTE: png_longjmp crosses only libpng's C frames and this function's trivial locals.
bool decodeInto(png_structp png, png_infop info, PictureSink& sink)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    if (!sink.start(png_get_image_width(png, info), png_get_image_height(png, info)))
        return false;
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{sink.width()} * 4)
        return false;
    // An interlaced picture's first pass already reaches down the picture, one row in eight.
    for (int pass = 0; pass < passes; ++pass)
        for (std::uint32_t y = 0; y < sink.height(); ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(sink.row(y)), nullptr);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool decodePng(std::FILE* file, PictureSink& sink)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, leaveDecoding, passOverWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool decoded = false;
    if (info) {
        png_set_read_fn(png, file, readFromStream);
        try {
            decoded = decodeInto(png, info, sink);
        } catch (const std::bad_alloc&) {
            // The sink could not grow: a picture that cannot be held is refused like a broken one.
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded;
}

}  // namespace platform::host
