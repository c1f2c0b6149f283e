// Writes flat CMYK JPEGs with libjpeg, apart from the platform's names (INT32 is in both).
#include "cmyk_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Compresses one row of 16 identical four-byte pixels, repeated for each scanline, into a memory
// buffer and returns a copy of its bytes.
std::string cmykJpeg(const unsigned char (&inks)[4], bool adobeMarker)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = 16;
    encoder.image_height = 16;
    encoder.input_components = 4;
    encoder.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&encoder);
    jpeg_set_colorspace(&encoder, JCS_CMYK);
    jpeg_set_quality(&encoder, 100, TRUE);
    // jpeg_set_colorspace switches the marker on for CMYK, so this choice must follow it, and
    // precede jpeg_start_compress.
    encoder.write_Adobe_marker = adobeMarker;
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row(16 * 4);
    for (std::size_t x = 0; x < 16; ++x)
        std::copy(std::begin(inks), std::end(inks), &row[x * 4]);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    // Buffer and size are final only after jpeg_finish_compress. Destroying the encoder leaves the
    // buffer allocated, hence the separate free.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&encoder);
    std::free(buffer);
    return bytes;
}
