// Writes the pictures that the texture benchmark and the fuzzing corpus start from, row by
// row so that even a 16384 x 16384 one costs little memory: a tiled pattern as PNG (any
// colour type, bit depth, interlaced or not) or JPEG (colour or grey, baseline or
// progressive), and pictures whose header claims far more rows than their data delivers.
// Usage: make_picture png WIDTH HEIGHT PATH [grey|grey-alpha|rgb|rgba|palette] [DEPTH] [interlaced]
//        make_picture jpeg WIDTH HEIGHT PATH [grey] [progressive] [arithmetic]
//        make_picture lying-png WIDTH HEIGHT PATH      (one row of data, then the end)
//        make_picture lying-jpeg WIDTH HEIGHT PATH [progressive] [arithmetic]
//                                                      (8 x 8 of data under a header of this size)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h uses size_t and FILE without including their headers.
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// 64-pixel tiles in four colours, shaded along each tile, with alpha falling left to right.
Rgba patternAt(std::uint32_t x, std::uint32_t y, std::uint32_t width)
{
    static constexpr Rgba tiles[] = {{226, 205, 170, 0}, {176, 84, 52, 0}, {70, 82, 96, 0}, {240, 240, 230, 0}};
    Rgba pixel = tiles[((x >> 6) + 2 * (y >> 6)) & 3];
    const int shade = static_cast<int>((x ^ y) & 63) - 32;
    auto shaded = [shade](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(255, std::max(0, c + shade))); };
    pixel = {shaded(pixel.r), shaded(pixel.g), shaded(pixel.b),
             static_cast<std::uint8_t>(255 - 255ull * x / (width > 1 ? width - 1 : 1))};
    return pixel;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "make_picture: %s\n", message.c_str());
    std::exit(1);
}

struct ColourType {
    const char* name;
    int type;
    int channels;
};
constexpr ColourType colourTypes[] = {{"grey", PNG_COLOR_TYPE_GRAY, 1},
                                      {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 2},
                                      {"rgb", PNG_COLOR_TYPE_RGB, 3},
                                      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 4},
                                      {"palette", PNG_COLOR_TYPE_PALETTE, 1}};

// One sample of the pattern at the given depth, as the PNG row wants it (MSB first).
unsigned sampleOf(const Rgba& pixel, int channel, const ColourType& colour, int depth)
{
    const unsigned grey = (pixel.r * 77u + pixel.g * 150u + pixel.b * 29u) >> 8;
    unsigned value8 = 0;
    switch (colour.type) {
    case PNG_COLOR_TYPE_GRAY:
        value8 = grey;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        value8 = channel == 0 ? grey : pixel.a;
        break;
    case PNG_COLOR_TYPE_PALETTE:
        return grey >> (8 - depth);
    default:
        value8 = (&pixel.r)[channel];
        break;
    }
    if (depth == 16)
        return value8 * 257u;
    return value8 >> (8 - depth);
}

void writePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const ColourType& colour, int depth,
              bool interlaced)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        fail("libpng refused the picture (colour type and depth?)");
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, colour.type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour.type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(1u << depth);
        for (std::size_t index = 0; index < palette.size(); ++index) {
            const auto level = static_cast<png_byte>(index * 255 / (palette.size() - 1));
            palette[index] = {level, static_cast<png_byte>(255 - level), static_cast<png_byte>(level / 2)};
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        const png_byte alpha[] = {0, 128};
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    const std::size_t bitsPerPixel = static_cast<std::size_t>(colour.channels) * depth;
    std::vector<png_byte> row((width * bitsPerPixel + 7) / 8);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (std::uint32_t x = 0; x < width; ++x) {
                const Rgba pixel = patternAt(x, y, width);
                for (int channel = 0; channel < colour.channels; ++channel) {
                    const unsigned sample = sampleOf(pixel, channel, colour, depth);
                    const std::size_t bit = (x * colour.channels + channel) * static_cast<std::size_t>(depth);
                    if (depth == 16) {
                        row[bit / 8] = static_cast<png_byte>(sample >> 8);
                        row[bit / 8 + 1] = static_cast<png_byte>(sample);
                    } else {
                        row[bit / 8] |= static_cast<png_byte>(sample << (8 - depth - bit % 8));
                    }
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

void writeJpeg(std::FILE* file, std::uint32_t width, std::uint32_t height, bool grey, bool progressive, bool arithmetic)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = grey ? 1 : 3;
    encoder.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 85, TRUE);
    encoder.optimize_coding = !arithmetic;
    encoder.arith_code = arithmetic;
    if (progressive)
        jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * encoder.input_components);
    while (encoder.next_scanline < height) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba pixel = patternAt(x, encoder.next_scanline, width);
            if (grey)
                row[x] = static_cast<JSAMPLE>((pixel.r * 77u + pixel.g * 150u + pixel.b * 29u) >> 8);
            else
                std::memcpy(&row[x * 3], &pixel, 3);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
}

void putBigEndian(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& bytes, const char* type, const std::string& data)
{
    putBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    bytes += body;
    putBigEndian(bytes, static_cast<std::uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit greyscale PNG of the claimed size whose only image data is its first row.
std::string lyingPng(std::uint32_t width, std::uint32_t height)
{
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5);
    std::vector<Bytef> row(width + 1, 0);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(row.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, row.data(), static_cast<uLong>(row.size()), 9);
    // The stream stops after the row, unfinished, as a cut-off download does.
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    putChunk(bytes, "IHDR", header);
    putChunk(bytes, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize - 4));
    putChunk(bytes, "IEND", "");
    return bytes;
}

// An 8 x 8 greyscale JPEG whose frame header is rewritten to claim the given size.
std::string lyingJpeg(std::uint32_t width, std::uint32_t height, bool progressive, bool arithmetic)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    writeJpeg(memory, 8, 8, true, progressive, arithmetic);
    std::fclose(memory);
    std::string bytes(buffer, size);
    std::free(buffer);
    // The frame header: the first SOFn marker (0xC0 to 0xCF but DHT 0xC4, JPG 0xC8, DAC 0xCC).
    std::size_t frame = std::string::npos;
    for (std::size_t at = 0; at + 1 < bytes.size() && frame == std::string::npos; ++at) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (static_cast<unsigned char>(bytes[at]) == 0xFF && (marker & 0xF0) == 0xC0 && marker != 0xC4 &&
            marker != 0xC8 && marker != 0xCC)
            frame = at;
    }
    if (frame == std::string::npos || width > 0xFFFF || height > 0xFFFF)
        fail("cannot rewrite the JPEG frame");
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        fail("usage: make_picture png|jpeg|lying-png|lying-jpeg WIDTH HEIGHT PATH [OPTIONS]");
    const std::string kind = argv[1];
    const auto width = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const auto height = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    std::vector<std::string> options(argv + 5, argv + argc);
    auto has = [&options](const char* option) {
        for (const std::string& given : options)
            if (given == option)
                return true;
        return false;
    };
    std::FILE* file = std::fopen(argv[4], "wb");
    if (!file)
        fail(std::string("cannot write ") + argv[4]);
    if (kind == "png") {
        const ColourType* colour = &colourTypes[3];
        int depth = 8;
        for (const std::string& option : options) {
            for (const ColourType& type : colourTypes)
                if (option == type.name)
                    colour = &type;
            if (!option.empty() && option.find_first_not_of("0123456789") == std::string::npos)
                depth = std::atoi(option.c_str());
        }
        writePng(file, width, height, *colour, depth, has("interlaced"));
    } else if (kind == "jpeg") {
        writeJpeg(file, width, height, has("grey"), has("progressive"), has("arithmetic"));
    } else if (kind == "lying-png" || kind == "lying-jpeg") {
        const std::string bytes = kind == "lying-png" ? lyingPng(width, height)
                                                      : lyingJpeg(width, height, has("progressive"), has("arithmetic"));
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    } else {
        fail("unknown kind " + kind);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
