// JPEG pictures through libjpeg(-turbo). Its error exit would end the process; ours jumps
// back to the decoding call instead, which frees the decoder and reports failure.
#include "image_decoding.h"

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

namespace platform::host {
namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

[[noreturn]] void leaveDecoding(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<ErrorManager*>(decoder->err)->failed, 1);
}

// Warnings (a corrupt but readable stretch, premature end of data) are failures too: a
// truncated texture is not a texture.
void failOnWarning(j_common_ptr decoder, int level) {
    if (level < 0) leaveDecoding(decoder);
}

// NOTE: longjmp crosses only libjpeg's C frames and this function's trivial locals; the
// buffers with destructors belong to the caller.
bool decodeInto(std::FILE* file, jpeg_decompress_struct& decoder, ErrorManager& errors, std::vector<JSAMPLE>& rgb,
                Picture& image) {
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveDecoding;
    errors.manager.emit_message = failOnWarning;
    if (setjmp(errors.failed)) return false;
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    if (!imageFits(decoder.image_width, decoder.image_height)) return false;
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    const std::size_t width = decoder.output_width, height = decoder.output_height;
    image.argb.resize(width * height);
    rgb.resize(width * 3);
    for (std::size_t row = 0; row < height; ++row) {
        JSAMPROW rows[] = {rgb.data()};
        if (jpeg_read_scanlines(&decoder, rows, 1) != 1) return false;
        std::uint32_t* out = &image.argb[row * width];
        for (std::size_t x = 0; x < width; ++x)
            out[x] = 0xFF000000u | std::uint32_t{rgb[x * 3]} << 16 | std::uint32_t{rgb[x * 3 + 1]} << 8 | rgb[x * 3 + 2];
    }
    jpeg_finish_decompress(&decoder);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return true;
}

}  // namespace

bool decodeJpeg(std::FILE* file, Picture& image) {
    jpeg_decompress_struct decoder{};
    ErrorManager errors{};
    std::vector<JSAMPLE> rgb;
    const bool decoded = decodeInto(file, decoder, errors, rgb, image);
    jpeg_destroy_decompress(&decoder);
    return decoded;
}

}  // namespace platform::host
