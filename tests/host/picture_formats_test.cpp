// The picture decoders against ImageMagick: every format and variant that the texture may
// come in decodes to the pixels that ImageMagick decodes from the same file, and damaged or
// lying files of each format are refused without touching the image.
#include "platform/host/image_decoding.h"
#include "platform/driver/window_driver.h"
#include "cmyk_jpeg.h"
#include "support/peak_memory.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path fixtures = LUMAREL_PICTURE_FIXTURES;

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// ImageMagick's decode, as its 8-bit RGBA PAM, in the decoders' 0xAARRGGBB words.
platform::DecodedImage readPam(const fs::path& path)
{
    std::istringstream file(bytesOf(path));
    platform::DecodedImage image;
    std::string word;
    while (file >> word && word != "ENDHDR") {
        if (word == "WIDTH")
            file >> image.width;
        if (word == "HEIGHT")
            file >> image.height;
    }
    file.get();
    const std::string rgba{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (std::size_t index = 0; index + 3 < rgba.size(); index += 4) {
        auto byte = [&](std::size_t at) { return std::uint32_t{static_cast<unsigned char>(rgba[index + at])}; };
        image.argb.push_back(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
    }
    return image;
}

int channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// The largest difference of one channel over the picture; the colour of a fully transparent
// pixel is no colour, so only its alpha counts.
int largestDifference(const platform::DecodedImage& decoded, const platform::DecodedImage& expected)
{
    int largest = 0;
    for (std::size_t index = 0; index < expected.argb.size(); ++index) {
        const std::uint32_t ours = decoded.argb[index], theirs = expected.argb[index];
        const bool transparent = (ours >> 24) == 0 && (theirs >> 24) == 0;
        for (int shift : {24, 16, 8, 0}) {
            if (transparent && shift != 24)
                continue;
            largest = std::max(largest, std::abs(channel(ours, shift) - channel(theirs, shift)));
        }
    }
    return largest;
}

TEST(PictureFormats, EachVariantDecodesToImageMagicksPixels)
{
    // One step apart where a value is rounded twice or once differently: JPEG's colour
    // conversion, CMYK's mixing of inks, 16-bit samples (PNG's grey, TIFF's palette) cut to
    // 8; TIFF's alpha comes multiplied into the colours and is divided out again.
    const struct {
        const char* file;
        int tolerance;
    } cases[] = {
        {"jpeg_rgb.jpg", 1},
        {"jpeg_grey.jpg", 1},
        {"jpeg_progressive.jpg", 1},
        {"jpeg_ycck.jpg", 1},
        {"png_rgba.png", 0},
        {"png_grey16.png", 1},
        {"png_palette_interlaced.png", 0},
        {"bmp_24.bmp", 0},
        {"bmp_8.bmp", 0},
        {"bmp_4.bmp", 0},
        {"bmp_1.bmp", 0},
        {"bmp_8_rle.bmp", 0},
        {"bmp_4_rle.bmp", 0},
        {"bmp_32.bmp", 0},
        {"bmp_32_v5_alpha.bmp", 0},
        {"bmp_32_v4_alpha.bmp", 0},
        {"bmp_core_24.bmp", 0},
        {"bmp_core_4.bmp", 0},
        {"bmp_24_top_down.bmp", 0},
        {"bmp_8_top_down.bmp", 0},
        {"bmp_1_top_down.bmp", 0},
        {"gif_two_frames.gif", 0},
        {"gif_transparent.gif", 0},
        {"gif_interlaced.gif", 0},
        {"tiff_two_pages.tif", 0},
        {"tiff_tiled.tif", 0},
        {"tiff_big_endian.tif", 0},
        {"tiff_palette.tif", 1},
        {"tiff_grey.tif", 0},
        {"tiff_cmyk.tif", 1},
        {"tiff_alpha.tif", 2},
        {"tiff_bottom_left.tif", 0},
    };
    for (const auto& picture : cases) {
        SCOPED_TRACE(picture.file);
        const fs::path path = fixtures / picture.file;
        const platform::DecodedImage expected = readPam(fs::path(path).replace_extension(".pam"));
        ASSERT_EQ(expected.argb.size(), std::size_t{61} * 43);
        platform::DecodedImage decoded;
        ASSERT_TRUE(platform::host::decodeImageFile(path.string(), decoded));
        ASSERT_EQ(decoded.width, expected.width);
        ASSERT_EQ(decoded.height, expected.height);
        ASSERT_EQ(decoded.argb.size(), expected.argb.size());
        EXPECT_LE(largestDifference(decoded, expected), picture.tolerance);
        // A stream in memory (as the fuzzer feeds them) decodes the same as the file.
        std::string bytes = bytesOf(path);
        std::FILE* memory = fmemopen(bytes.data(), bytes.size(), "rb");
        ASSERT_NE(memory, nullptr);
        platform::DecodedImage fromMemory;
        EXPECT_TRUE(platform::host::decodeImageStream(memory, fromMemory));
        std::fclose(memory);
        EXPECT_EQ(fromMemory.argb, decoded.argb);
    }
}

// The transparent colour of the GIF fixture really is in it, so the table above sees it.
TEST(PictureFormats, TheGifTransparentColourIsAlphaZero)
{
    platform::DecodedImage decoded;
    ASSERT_TRUE(platform::host::decodeImageFile((fixtures / "gif_transparent.gif").string(), decoded));
    std::size_t transparent = 0;
    for (std::uint32_t pixel : decoded.argb)
        transparent += (pixel >> 24) == 0;
    EXPECT_GT(transparent, 0u);
    EXPECT_LT(transparent, decoded.argb.size());
}

class PictureFormatFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }

    const ScratchFolder folder{"picture_formats_test"};
};

TEST_F(PictureFormatFiles, CmykInksMixAsStoredOrInvertedByAdobesMarker)
{
    // Stored inks C, M, Y, K; light = (255 - ink) without the marker, the stored value with it.
    const struct {
        unsigned char inks[4];
        bool adobe;
        std::uint32_t argb;
    } cases[] = {
        {{0, 0, 0, 0}, false, 0xFFFFFFFF},        {{255, 0, 0, 0}, false, 0xFF00FFFF},
        {{0, 0, 0, 255}, false, 0xFF000000},      {{0, 128, 255, 64}, false, 0xFFBF5F00},
        {{255, 255, 255, 255}, true, 0xFFFFFFFF}, {{0, 255, 255, 255}, true, 0xFF00FFFF},
        {{255, 255, 255, 0}, true, 0xFF000000},   {{255, 127, 0, 191}, true, 0xFFBF5F00},
    };
    for (const auto& colour : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << colour.argb << (colour.adobe ? " with" : " without"));
        platform::DecodedImage decoded;
        ASSERT_TRUE(platform::host::decodeImageFile(write("cmyk.jpg", cmykJpeg(colour.inks, colour.adobe)), decoded));
        ASSERT_EQ(decoded.argb.size(), 256u);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(channel(decoded.argb[100], shift), channel(colour.argb, shift), 1) << "shift " << shift;
    }
}

TEST_F(PictureFormatFiles, RunLengthJumpsLeaveTransparentPixelsAndRowsComeBottomUp)
{
    // 4 x 2, 8 bits, two colours. Bottom row: two of colour 1, a jump of one pixel, one of
    // colour 0; then the top row: four of colour 0.
    std::string bmp = "BM" + std::string(12, '\0') + std::string(40, '\0');
    bmp += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);  // red, green (blue, green, red, 0)
    bmp += std::string("\x02\x01\x00\x02\x01\x00\x01\x00\x00\x00\x04\x00\x00\x01", 14);
    bmp[10] = 14 + 40 + 8;
    bmp[14] = 40;
    bmp[18] = 4;
    bmp[22] = 2;
    bmp[26] = 1;
    bmp[28] = 8;
    bmp[30] = 1;  // RLE8
    bmp[46] = 2;  // colours used
    platform::DecodedImage decoded;
    ASSERT_TRUE(platform::host::decodeImageFile(write("jumps.bmp", bmp), decoded));
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                                 0xFF00FF00, 0xFF00FF00, 0x00000000, 0xFFFF0000};
    EXPECT_EQ(decoded.argb, expected);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<char>(value >> (8 * index));
}
void put16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
std::uint32_t get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
std::uint32_t get32(const std::string& bytes, std::size_t at)
{
    return get16(bytes, at) | get16(bytes, at + 2) << 16;
}

std::string with32(std::string bytes, std::size_t at, std::uint32_t value)
{
    return put32(bytes, at, value), bytes;
}
std::string with16(std::string bytes, std::size_t at, std::uint32_t value)
{
    return put16(bytes, at, value), bytes;
}

// Where a GIF's first image descriptor starts: after the 13-byte screen, the global colour
// table and the extensions, each a chain of sub-blocks.
std::size_t gifFrame(const std::string& gif)
{
    std::size_t at = 13 + (std::size_t{3} << ((static_cast<unsigned char>(gif[10]) & 7) + 1));
    while (gif[at] == '!') {
        at += 2;
        while (const std::size_t block = static_cast<unsigned char>(gif[at]))
            at += block + 1;
        at += 1;
    }
    return at;
}

// A little-endian TIFF with one tag of its first directory set to value (SHORT or LONG).
std::string tiffWithTag(std::string bytes, std::uint32_t tag, std::uint32_t value)
{
    const std::size_t directory = get32(bytes, 4);
    for (std::size_t entry = 0; entry < get16(bytes, directory); ++entry) {
        const std::size_t at = directory + 2 + 12 * entry;
        if (get16(bytes, at) != tag)
            continue;
        put16(bytes, at + 2, 4);  // LONG
        put32(bytes, at + 4, 1);
        put32(bytes, at + 8, value);
    }
    return bytes;
}

TEST_F(PictureFormatFiles, DamagedAndLyingFilesOfEachFormatAreRefused)
{
    const std::string bmp24 = bytesOf(fixtures / "bmp_24.bmp"), bmp8 = bytesOf(fixtures / "bmp_8.bmp");
    const std::string bmp32 = bytesOf(fixtures / "bmp_32_v5_alpha.bmp");
    const std::string rle = bytesOf(fixtures / "bmp_8_rle.bmp");
    const std::string rleHeaderAndPalette = rle.substr(0, get32(rle, 10));
    const std::string gif = bytesOf(fixtures / "gif_two_frames.gif");
    const std::string tiff = bytesOf(fixtures / "tiff_two_pages.tif");
    const std::string ycck = bytesOf(fixtures / "jpeg_ycck.jpg");
    ASSERT_EQ(tiff.substr(0, 2), "II");
    const std::size_t descriptor = gifFrame(gif);
    ASSERT_EQ(gif[descriptor], ',');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bmp pixels cut short", bmp24.substr(0, bmp24.size() - 10)},
        {"bmp height beyond the file", with32(bmp24, 22, 40000)},
        {"bmp top-down height beyond the file", with32(bmp24, 22, static_cast<std::uint32_t>(-40000))},
        {"bmp height of no rows", with32(bmp24, 22, 0)},
        {"bmp width of no pixels", with32(bmp24, 18, 0)},
        {"bmp size too big to hold", with32(with32(bmp24, 18, 60000), 22, 60000)},
        {"bmp pixels before the palette ends", with32(bmp8, 10, 54 + 4 * 100)},
        {"bmp unknown header", with32(bmp24, 14, 41)},
        {"bmp 7 bits a pixel", with16(bmp24, 28, 7)},
        {"bmp RLE on 24 bits", with32(bmp24, 30, 1)},
        {"bmp mask with a hole", with32(bmp32, 54, 0x00F0F000)},
        {"bmp runs cut short", rle.substr(0, rle.size() - 40)},
        {"bmp runs that end at once", rleHeaderAndPalette + std::string("\0\1", 2)},
        {"bmp runs far fewer than the rows claimed", with32(rle, 22, 16384)},
        {"bmp runs top-down", with32(rle, 22, static_cast<std::uint32_t>(-43))},
        {"gif cut in its pixels", gif.substr(0, descriptor + 100)},
        {"gif frame taller than its data", with16(with16(gif, descriptor + 7, 60000), 8, 60000)},
        {"gif screen far larger than its frame", with16(with16(gif, 6, 16000), 8, 16000)},
        {"tiff cut in its pixels", tiff.substr(0, tiff.size() / 3)},
        {"tiff length beyond its strips", tiffWithTag(tiff, 257, 60000)},
        {"tiff size too big to hold", tiffWithTag(tiffWithTag(tiff, 256, 60000), 257, 60000)},
        {"ycck jpeg cut in its pixels", ycck.substr(0, ycck.size() / 2)},
    };
    for (const auto& broken : cases) {
        platform::DecodedImage image{7, 9, {1, 2, 3}};
        EXPECT_FALSE(platform::host::decodeImageFile(write("broken", broken.bytes), image)) << broken.name;
        EXPECT_EQ(image.width, 7) << broken.name;
        EXPECT_EQ(image.argb.size(), 3u) << broken.name;
    }
}

TEST_F(PictureFormatFiles, HeadersThatLieCostOnlyTheRowsTheirDataDelivers)
{
    // Each claims 16384 x 16384 (or 16384 rows) over the few rows of its test picture.
    const std::string gif = bytesOf(fixtures / "gif_two_frames.gif");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"lying.bmp", with32(bytesOf(fixtures / "bmp_8_rle.bmp"), 22, 16384)},
        {"lying.gif",
         with16(with16(with16(with16(gif, 6, 16384), 8, 16384), gifFrame(gif) + 5, 16384), gifFrame(gif) + 7, 16384)},
        {"lying.tif", tiffWithTag(tiffWithTag(bytesOf(fixtures / "tiff_two_pages.tif"), 256, 16384), 257, 16384)},
    };
    for (const auto& lying : cases) {
        const std::string path = write(lying.name, lying.bytes);
        platform::DecodedImage image;
        bool decoded = true;
        EXPECT_LT(peakMegabytesOf([&] { decoded = platform::host::decodeImageFile(path, image); }), 16.0) << lying.name;
        EXPECT_FALSE(decoded) << lying.name;
    }
}

}  // namespace
