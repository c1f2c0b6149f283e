// JPEG pictures through libjpeg-turbo, decoded row by row straight into the sink as blue,
// green, red, alpha bytes. Its error exit would end the process; ours jumps back to the
// decoding call instead, which frees the decoder and reports failure.
#include "image_decoding.h"

#include <jpeglib.h>

#include <csetjmp>
#include <new>

namespace platform::host {
namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

[[noreturn]] void leaveDecoding(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(decoder->err)->failed, 1);
}

// Warnings (a corrupt but readable stretch, premature end of data) are failures too: a
// truncated texture is not a texture.
void failOnWarning(j_common_ptr decoder, int level)
{
    if (level < 0)
        leaveDecoding(decoder);
}

// Ink to light, as the platform shows a CMYK picture: no colour profile, each ink
// darkens its own channel and black darkens all three. Files with Adobe's marker (YCCK
// always has it) store every ink inverted, 255 for none.
void mixInks(std::uint32_t* row, std::size_t width, bool inverted)
{
    const unsigned char* inks = reinterpret_cast<const unsigned char*>(row);
    for (std::size_t x = 0; x < width; ++x, inks += 4) {
        auto light = [inverted](unsigned char ink) -> std::uint32_t { return inverted ? ink : 255 - ink; };
        const std::uint32_t black = light(inks[3]);
        auto channel = [black](std::uint32_t value) { return (value * black + 127) / 255; };
        row[x] = 0xFF000000u | channel(light(inks[0])) << 16 | channel(light(inks[1])) << 8 | channel(light(inks[2]));
    }
}

// NOTE: longjmp crosses only libjpeg's C frames and this function's trivial locals.
bool decodeInto(std::FILE* file, jpeg_decompress_struct& decoder, ErrorManager& errors, PictureSink& sink)
{
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveDecoding;
    errors.manager.emit_message = failOnWarning;
    if (setjmp(errors.failed))
        return false;
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // NOTE: arithmetic-coded JPEGs (rare; few decoders read them) are refused: libjpeg's
    // arithmetic decoder fills every block after the end of its data with zeros and says
    // nothing, so a few hundred bytes would stand for a picture of any size.
    if (decoder.arith_code || !imageFits(decoder.image_width, decoder.image_height))
        return false;
    // libjpeg turns no CMYK into RGB: it gives the four inks, a pixel's worth of bytes, and
    // we mix them in place.
    const bool inks = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    decoder.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    if (!sink.start(decoder.output_width, decoder.output_height))
        return false;
    while (decoder.output_scanline < decoder.output_height) {
        std::uint32_t* row = sink.row(decoder.output_scanline);
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row)};
        if (jpeg_read_scanlines(&decoder, rows, 1) != 1)
            return false;
        if (inks)
            mixInks(row, sink.width(), decoder.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&decoder);
    return true;
}

}  // namespace

bool decodeJpeg(std::FILE* file, PictureSink& sink)
{
    jpeg_decompress_struct decoder{};
    ErrorManager errors{};
    bool decoded = false;
    try {
        decoded = decodeInto(file, decoder, errors, sink);
    } catch (const std::bad_alloc&) {
        // The sink could not grow: a picture that cannot be held is refused like a broken one.
    }
    jpeg_destroy_decompress(&decoder);
    return decoded;
}

}  // namespace platform::host
