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

// Ink to light, as the platform shows a CMYK picture: no colour profile, each ink
// darkens its own channel and black darkens all three. Files with Adobe's marker (YCCK
// always has it) store every ink inverted, 255 for none.
std::uint32_t argbOfInks(const JSAMPLE* inks, bool inverted) {
    auto light = [inverted](JSAMPLE ink) -> std::uint32_t { return inverted ? ink : 255 - ink; };
    const std::uint32_t black = light(inks[3]);
    auto channel = [black](std::uint32_t value) { return (value * black + 127) / 255; };
    return 0xFF000000u | channel(light(inks[0])) << 16 | channel(light(inks[1])) << 8 | channel(light(inks[2]));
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
    // libjpeg converts no CMYK to RGB: it gives the inks and we mix them.
    const bool inks = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    const bool inverted = decoder.saw_Adobe_marker;
    decoder.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&decoder);
    const std::size_t width = decoder.output_width, height = decoder.output_height;
    const std::size_t components = decoder.output_components;
    image.argb.resize(width * height);
    rgb.resize(width * components);
    for (std::size_t row = 0; row < height; ++row) {
        JSAMPROW rows[] = {rgb.data()};
        if (jpeg_read_scanlines(&decoder, rows, 1) != 1) return false;
        std::uint32_t* out = &image.argb[row * width];
        for (std::size_t x = 0; x < width; ++x) {
            const JSAMPLE* pixel = &rgb[x * components];
            out[x] = inks ? argbOfInks(pixel, inverted)
                          : 0xFF000000u | std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
        }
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
