// Picture decoding of the x11 driver: PNG and JPEG pixels as 0xAARRGGBB, top row first, for
// every PNG colour type, depth and interlacing; a clean failure for files that are broken,
// truncated, not pictures or too big; and headers that lie cost only the rows they deliver.
#include "platform/driver/window_driver.h"
#include "support/peak_memory.h"
#include "support/scratch_folder.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path texture = fs::path(LUMAREL_BUILD_DIR) / "Content" / "Textures" / "classic_floor_tile_diffuse.jpg";

class PictureFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }

    static std::string bytesOf(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static bool decodes(const std::string& path, platform::DecodedImage& image)
    {
        return platform::windowDriver().decodeImage(path, image);
    }

    // A picture from the picture maker (tools/make_picture).
    std::string made(const std::string& name, const std::string& kind, int width, int height,
                     const std::string& options = "")
    {
        const std::string path = folder.file(name);
        const std::string command = std::string(LUMAREL_MAKE_PICTURE) + " " + kind + " " + std::to_string(width) + " " +
                                    std::to_string(height) + " " + path + " " + options;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    const ScratchFolder folder{"x11_image_test"};
};

// libpng's simplified reader, apart from the decoder's row reader, as the reference.
std::vector<std::uint32_t> referencePixels(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return {};
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> argb(std::size_t{png.width} * png.height);
    if (!png_image_finish_read(&png, nullptr, argb.data(), 0, nullptr))
        return {};
    return argb;
}

TEST_F(PictureFiles, PngPixelsComeAsArgbTopRowFirst)
{
    // 3 x 2: red, green, blue over half-transparent white, black, transparent grey.
    const std::vector<png_byte> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                        255, 255, 255, 128, 0, 0,   0, 255, 128, 128, 128, 0};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = PNG_FORMAT_RGBA;
    const std::string path = folder.file("small.png");
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr));

    platform::DecodedImage image;
    ASSERT_TRUE(decodes(path, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                 0x80FFFFFF, 0xFF000000, 0x00808080};
    EXPECT_EQ(image.argb, expected);
}

TEST_F(PictureFiles, EveryPngColourTypeDepthAndInterlacingDecodesAsLibpngReadsIt)
{
    // 13 x 11: odd sizes leave Adam7 passes partly empty and rows ending mid-byte. The maker
    // writes 16-bit samples as 257 times the 8-bit ones, so those must decode as the 8-bit
    // picture does. (libpng's simplified reader would take 16-bit samples without a gAMA chunk
    // as linear light and brighten them; viewers take them as sRGB, as 8-bit ones are.)
    struct Case {
        const char* variant;
        const char* reference;
    };
    const Case cases[] = {
        {"grey 1", "grey 1"},
        {"grey 2", "grey 2"},
        {"grey 4", "grey 4"},
        {"grey 8", "grey 8"},
        {"grey 16", "grey 8"},
        {"grey-alpha 8", "grey-alpha 8"},
        {"grey-alpha 16", "grey-alpha 8"},
        {"rgb 8", "rgb 8"},
        {"rgb 16", "rgb 8"},
        {"rgba 8", "rgba 8"},
        {"rgba 16", "rgba 8"},
        {"palette 1", "palette 1"},
        {"palette 2", "palette 2"},
        {"palette 4", "palette 4"},
        {"palette 8", "palette 8"},
        {"grey 1 interlaced", "grey 1"},
        {"rgb 8 interlaced", "rgb 8"},
        {"rgba 16 interlaced", "rgba 8"},
        {"palette 4 interlaced", "palette 4"},
    };
    for (const Case& c : cases) {
        platform::DecodedImage image;
        ASSERT_TRUE(decodes(made("variant.png", "png", 13, 11, c.variant), image)) << c.variant;
        EXPECT_EQ(image.width, 13) << c.variant;
        EXPECT_EQ(image.height, 11) << c.variant;
        EXPECT_EQ(image.argb, referencePixels(made("reference.png", "png", 13, 11, c.reference))) << c.variant;
    }
}

TEST_F(PictureFiles, ArithmeticCodedJpegsAreRefused)
{
    platform::DecodedImage image;
    EXPECT_FALSE(decodes(made("arithmetic.jpg", "jpeg", 16, 16, "arithmetic"), image));
    EXPECT_TRUE(image.argb.empty());
}

TEST_F(PictureFiles, GreyAndProgressiveJpegsDecodeOpaqueAtTheirSize)
{
    for (const char* variant : {"", "grey", "progressive", "grey progressive"}) {
        platform::DecodedImage image;
        ASSERT_TRUE(decodes(made("variant.jpg", "jpeg", 37, 21, variant), image)) << variant;
        EXPECT_EQ(image.width, 37) << variant;
        EXPECT_EQ(image.height, 21) << variant;
        ASSERT_EQ(image.argb.size(), 37u * 21) << variant;
        const bool grey = std::string(variant).find("grey") != std::string::npos;
        for (std::uint32_t pixel : image.argb) {
            ASSERT_EQ(pixel >> 24, 0xFFu) << variant;
            if (grey) {
                ASSERT_EQ(pixel & 0xFFFFFF, (pixel & 0xFF) * 0x010101u) << variant;
            }
        }
    }
}

TEST_F(PictureFiles, AHeaderThatLiesCostsOnlyTheRowsItsDataDelivers)
{
    // All claim 16384 x 16384 (1 GB as ARGB) and deliver a row or a block of rows. libjpeg
    // takes a progressive picture's coefficients for the whole size at once but touches only
    // what arrives; it would make up the rest of an arithmetic-coded one silently, so those
    // are refused outright.
    for (const char* lying : {"lying-png", "lying-jpeg", "lying-jpeg progressive", "lying-jpeg arithmetic"}) {
        const std::string kind(lying);
        const std::string path = made("lying.picture", kind.substr(0, kind.find(' ')), 16384, 16384,
                                      kind.find(' ') == std::string::npos ? "" : kind.substr(kind.find(' ') + 1));
        platform::DecodedImage image;
        bool decoded = true;
        // Well under a tenth of the claim: unsanitised these cost under 1 MB, but AddressSanitizer's
        // bookkeeping of libjpeg's whole-size allocation for a progressive one costs tens of MB.
        EXPECT_LT(peakMegabytesOf([&] { decoded = decodes(path, image); }), 100.0) << lying;
        EXPECT_FALSE(decoded) << lying;
        EXPECT_TRUE(image.argb.empty()) << lying;
    }
}

TEST_F(PictureFiles, TheTextureJpegDecodesOpaque)
{
    platform::DecodedImage image;
    ASSERT_TRUE(decodes(texture.string(), image));
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t pixel : image.argb)
        ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST_F(PictureFiles, BrokenFilesFailWithoutTouchingTheImage)
{
    const std::string jpeg = bytesOf(texture);
    std::string scrambled = jpeg;
    for (std::size_t index = 2; index < 200 && index < scrambled.size(); ++index)
        scrambled[index] = '\x5A';
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"header_only.jpg", jpeg.substr(0, 64)},
        {"scrambled.jpg", scrambled},
        {"truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
        {"text.jpg", "not a picture at all"},
        {"empty.png", ""},
    };
    for (const Case& broken : cases) {
        platform::DecodedImage image{7, 9, {1, 2, 3}};
        EXPECT_FALSE(decodes(write(broken.name, broken.bytes), image)) << broken.name;
        EXPECT_EQ(image.width, 7) << broken.name;
        EXPECT_EQ(image.argb.size(), 3u) << broken.name;
    }
    platform::DecodedImage image;
    EXPECT_FALSE(decodes(folder.file("missing.png"), image));
}

// A well-formed PNG header for a picture of 60000 x 60000 pixels (14.4 GB as ARGB).
std::string hugePngHeader()
{
    std::string chunk = "IHDR";
    for (std::uint32_t value : {60000u, 60000u})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk += static_cast<char>((value >> shift) & 0xFF);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
    bytes += chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((crc >> shift) & 0xFF);
    return bytes;
}

TEST_F(PictureFiles, APictureTooBigToHoldIsRefused)
{
    platform::DecodedImage image;
    EXPECT_FALSE(decodes(write("huge.png", hugePngHeader()), image));
    EXPECT_TRUE(image.argb.empty());
}

}  // namespace
