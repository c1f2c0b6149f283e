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

[[noreturn]] void leaveDecoding(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<ErrorManager*>(decoder->err)->failed, 1);
}

// Warnings (a corrupt but readable stretch, premature end of data) are failures too: a
// truncated texture is not a texture.
void failOnWarning(j_common_ptr decoder, int level) {
    if (level < 0) leaveDecoding(decoder);
}

// NOTE: longjmp crosses only libjpeg's C frames and this function's trivial locals.
bool decodeInto(std::FILE* file, jpeg_decompress_struct& decoder, ErrorManager& errors, PictureSink& sink) {
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveDecoding;
    errors.manager.emit_message = failOnWarning;
    if (setjmp(errors.failed)) return false;
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // NOTE: arithmetic-coded JPEGs (rare; few decoders read them) are refused: libjpeg's
    // arithmetic decoder fills every block after the end of its data with zeros and says
    // nothing, so a few hundred bytes would stand for a picture of any size.
    if (decoder.arith_code || !imageFits(decoder.image_width, decoder.image_height)) return false;
    decoder.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    if (!sink.start(decoder.output_width, decoder.output_height)) return false;
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(sink.row(decoder.output_scanline))};
        if (jpeg_read_scanlines(&decoder, rows, 1) != 1) return false;
    }
    jpeg_finish_decompress(&decoder);
    return true;
}

}  // namespace

bool decodeJpeg(std::FILE* file, PictureSink& sink) {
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
