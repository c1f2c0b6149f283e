// Picture decoding of the x11 driver: PNG and JPEG pixels as 0xAARRGGBB, top row first,
// and a clean failure for files that are broken, truncated, not pictures or too big.
#include "platform/model/window_driver.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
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
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }

    static std::string bytesOf(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static bool decodes(const std::string& path, platform::DecodedImage& image) {
        return platform::hostDriver().decodeImage(path, image);
    }

    const fs::path folder = fs::temp_directory_path() / ("lumarel_pictures_" + std::to_string(getpid()));
};

TEST_F(PictureFiles, PngPixelsComeAsArgbTopRowFirst) {
    // 3 x 2: red, green, blue over half-transparent white, black, transparent grey.
    const std::vector<png_byte> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                        255, 255, 255, 128, 0, 0, 0, 255, 128, 128, 128, 0};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = PNG_FORMAT_RGBA;
    const std::string path = (folder / "small.png").string();
    fs::create_directories(folder);
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr));

    platform::DecodedImage image;
    ASSERT_TRUE(decodes(path, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                 0x80FFFFFF, 0xFF000000, 0x00808080};
    EXPECT_EQ(image.argb, expected);
}

TEST_F(PictureFiles, TheTextureJpegDecodesOpaque) {
    platform::DecodedImage image;
    ASSERT_TRUE(decodes(texture.string(), image));
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t pixel : image.argb) ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST_F(PictureFiles, BrokenFilesFailWithoutTouchingTheImage) {
    const std::string jpeg = bytesOf(texture);
    std::string scrambled = jpeg;
    for (std::size_t index = 2; index < 200 && index < scrambled.size(); ++index) scrambled[index] = '\x5A';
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
    EXPECT_FALSE(decodes((folder / "missing.png").string(), image));
}

// A well-formed PNG header for a picture of 60000 x 60000 pixels (14.4 GB as ARGB).
std::string hugePngHeader() {
    std::string chunk = "IHDR";
    for (std::uint32_t value : {60000u, 60000u})
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((value >> shift) & 0xFF);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
    bytes += chunk;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return bytes;
}

TEST_F(PictureFiles, APictureTooBigToHoldIsRefused) {
    platform::DecodedImage image;
    EXPECT_FALSE(decodes(write("huge.png", hugePngHeader()), image));
    EXPECT_TRUE(image.argb.empty());
}

}  // namespace
