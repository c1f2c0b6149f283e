// BMP pictures, our own reader: the core (OS/2 1.x), info, V2, V3, V4 and V5 headers;
// 1, 4 and 8 bits through a palette, plain or run-length encoded (4 and 8), 16 and 32 bits
// plain or through bit masks, 24 bits; bottom-up and top-down. Left out: the JPEG and PNG
// compressions and OS/2 2.x headers.
#include "image_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace platform::host {
namespace {

constexpr std::uint32_t compressionNone = 0, compressionRle8 = 1, compressionRle4 = 2, compressionBitFields = 3,
                        compressionAlphaBitFields = 6;
constexpr std::size_t fileHeaderSize = 14;

std::uint32_t little16(const unsigned char* bytes)
{
    return bytes[0] | bytes[1] << 8;
}
std::uint32_t little32(const unsigned char* bytes)
{
    return little16(bytes) | std::uint32_t{little16(bytes + 2)} << 16;
}

// One channel of a bit-masked pixel, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit Channel(std::uint32_t bits = 0) : mask(bits)
    {
        if (!mask)
            return;
        while (!(bits & 1))
            bits >>= 1, ++shift;
        maximum = bits;
    }
    // A mask with holes (0b1011) is no channel.
    bool contiguous() const { return (maximum & (maximum + 1)) == 0; }
    std::uint32_t of(std::uint32_t pixel) const
    {
        if (!mask)
            return 0;
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<std::uint32_t>((value * 255 + maximum / 2) / maximum);
    }
};

struct Layout {
    std::uint64_t width = 0, height = 0;
    bool topDown = false;
    bool runLengths = false;
    unsigned bitsPerPixel = 0;
    std::uint64_t pixelOffset = 0;
    std::uint64_t rowBytes = 0;
    std::vector<std::uint32_t> palette;  // 0xFFRRGGBB
    Channel red, green, blue, alpha;
};

bool readAt(std::FILE* file, std::uint64_t offset, void* into, std::size_t size)
{
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(into, 1, size, file) == size;
}

// The stream's length, found by seeking: a stream in memory has no file to ask.
std::uint64_t sizeOf(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long size = std::ftell(file);
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

// Reads and checks the headers and the palette: true when the file holds every byte of
// plain pixels that they announce, so that a bottom-up picture's storage, which its first row
// asks for whole, is paid for by data that is really there.
bool readLayout(std::FILE* file, Layout& layout)
{
    const std::uint64_t fileSize = sizeOf(file);
    unsigned char header[fileHeaderSize + 124] = {};
    if (!readAt(file, 0, header, fileHeaderSize + 4) || header[0] != 'B' || header[1] != 'M')
        return false;
    layout.pixelOffset = little32(header + 10);
    const std::uint32_t infoSize = little32(header + fileHeaderSize);
    static constexpr std::array<std::uint32_t, 6> knownInfoSizes = {12, 40, 52, 56, 108, 124};
    if (std::find(knownInfoSizes.begin(), knownInfoSizes.end(), infoSize) == knownInfoSizes.end())
        return false;
    if (!readAt(file, fileHeaderSize, header + fileHeaderSize, infoSize))
        return false;
    const unsigned char* info = header + fileHeaderSize;

    std::uint32_t compression = compressionNone, paletteSize = 0;
    std::size_t paletteEntryBytes = 4;
    std::uint64_t paletteOffset = fileHeaderSize + infoSize;
    if (infoSize == 12) {
        layout.width = little16(info + 4);
        layout.height = little16(info + 6);
        layout.bitsPerPixel = little16(info + 10);
        paletteEntryBytes = 3;
    } else {
        const std::int32_t width = static_cast<std::int32_t>(little32(info + 4));
        const std::int32_t height = static_cast<std::int32_t>(little32(info + 8));
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return false;
        layout.width = static_cast<std::uint64_t>(width);
        layout.topDown = height < 0;
        layout.height = static_cast<std::uint64_t>(layout.topDown ? -std::int64_t{height} : height);
        layout.bitsPerPixel = little16(info + 14);
        compression = little32(info + 16);
        paletteSize = little32(info + 32);
    }
    if (!imageFits(layout.width, layout.height))
        return false;

    const unsigned bits = layout.bitsPerPixel;
    if (bits <= 8) {
        if (bits != 1 && bits != 4 && bits != 8)
            return false;
        layout.runLengths =
            (bits == 8 && compression == compressionRle8) || (bits == 4 && compression == compressionRle4);
        if (compression != compressionNone && !layout.runLengths)
            return false;
        if (layout.runLengths && layout.topDown)
            return false;
        const std::uint32_t entries = std::uint32_t{1} << bits;
        if (paletteSize == 0 || paletteSize > entries)
            paletteSize = entries;
    } else if (bits == 16 || bits == 32) {
        if (compression == compressionNone) {
            layout.red = Channel(bits == 16 ? 0x7C00 : 0xFF0000);
            layout.green = Channel(bits == 16 ? 0x03E0 : 0xFF00);
            layout.blue = Channel(bits == 16 ? 0x001F : 0xFF);
        } else if (compression == compressionBitFields || compression == compressionAlphaBitFields) {
            // The masks follow an info header; the longer headers hold them.
            unsigned char masks[16] = {};
            const bool inHeader = infoSize >= 52;
            const std::size_t maskCount = compression == compressionAlphaBitFields || infoSize >= 56 ? 4 : 3;
            if (inHeader)
                std::memcpy(masks, info + 40, maskCount * 4);
            else if (!readAt(file, paletteOffset, masks, maskCount * 4))
                return false;
            else
                paletteOffset += maskCount * 4;
            layout.red = Channel(little32(masks));
            layout.green = Channel(little32(masks + 4));
            layout.blue = Channel(little32(masks + 8));
            layout.alpha = Channel(maskCount == 4 ? little32(masks + 12) : 0);
            for (const Channel* channel : {&layout.red, &layout.green, &layout.blue, &layout.alpha})
                if (!channel->contiguous())
                    return false;
        } else {
            return false;
        }
        paletteSize = 0;
    } else if (bits == 24) {
        if (compression != compressionNone)
            return false;
        paletteSize = 0;
    } else {
        return false;
    }

    layout.rowBytes = (layout.width * bits + 31) / 32 * 4;
    if (layout.pixelOffset < paletteOffset + std::uint64_t{paletteSize} * paletteEntryBytes)
        return false;
    const std::uint64_t pixelBytes = layout.runLengths ? 2 : layout.rowBytes * layout.height;
    if (layout.pixelOffset + pixelBytes > fileSize)
        return false;

    std::vector<unsigned char> entries(std::size_t{paletteSize} * paletteEntryBytes);
    if (!entries.empty() && !readAt(file, paletteOffset, entries.data(), entries.size()))
        return false;
    layout.palette.resize(std::size_t{1} << (bits <= 8 ? bits : 0), 0xFF000000u);
    for (std::size_t index = 0; index < paletteSize; ++index) {
        const unsigned char* entry = &entries[index * paletteEntryBytes];
        layout.palette[index] = 0xFF000000u | std::uint32_t{entry[2]} << 16 | std::uint32_t{entry[1]} << 8 | entry[0];
    }
    return true;
}

void convertRow(const Layout& layout, const unsigned char* row, std::uint32_t* out)
{
    const std::size_t width = layout.width;
    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        const unsigned bits = layout.bitsPerPixel, perByte = 8 / bits, mask = (1u << bits) - 1;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned shift = 8 - bits - bits * (x % perByte);
            out[x] = layout.palette[(row[x / perByte] >> shift) & mask];
        }
        break;
    }
    case 24:
        for (std::size_t x = 0; x < width; ++x, row += 3)
            out[x] = 0xFF000000u | std::uint32_t{row[2]} << 16 | std::uint32_t{row[1]} << 8 | row[0];
        break;
    default:
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = layout.bitsPerPixel == 16 ? little16(row + 2 * x) : little32(row + 4 * x);
            const std::uint32_t alpha = layout.alpha.mask ? layout.alpha.of(pixel) : 0xFF;
            out[x] = alpha << 24 | layout.red.of(pixel) << 16 | layout.green.of(pixel) << 8 | layout.blue.of(pixel);
        }
    }
}

// Run-length encoded rows, bottom-up, each a run of one index (RLE4: two alternating),
// a literal stretch, the end of the row or of the picture, or a jump ahead. They go into
// the sink in the order stored, which grows with them, and the picture is turned upright at
// the end. What no run paints stays transparent, but a picture most of which its data
// never paints holds nothing but the header's word: refused.
constexpr std::uint64_t largestPicturePerPaintedPixel = 4;

bool decodeRunLengths(std::FILE* file, const Layout& layout, PictureSink& sink)
{
    const std::uint32_t width = sink.width(), height = sink.height();
    const bool nibbles = layout.bitsPerPixel == 4;
    std::uint64_t painted = 0;
    std::uint64_t x = 0, stored = 0;
    std::uint32_t* row = nullptr;
    // The rows the data reached, up to stored, unless that is far beyond what it painted.
    const auto reach = [&](std::uint64_t rows) {
        return rows * width <= largestPicturePerPaintedPixel * (painted + width);
    };
    const auto paint = [&](unsigned index) {
        if (x < width) {
            if (!row)
                row = sink.row(static_cast<std::uint32_t>(stored));
            row[x] = layout.palette[index];
            ++painted;
        }
        ++x;
    };
    for (;;) {
        const int count = std::fgetc(file), value = std::fgetc(file);
        if (count == EOF || value == EOF)
            return false;
        const bool paints = count > 0 || value > 2;
        if (paints && (stored >= height || !reach(stored + 1)))
            return false;
        if (count > 0) {
            for (int pixel = 0; pixel < count; ++pixel)
                paint(nibbles ? (pixel % 2 ? value & 0xF : value >> 4) : value);
        } else if (value == 0 || value == 2) {
            int right = 0, up = 1;
            if (value == 2 && ((right = std::fgetc(file)) == EOF || (up = std::fgetc(file)) == EOF))
                return false;
            x = value == 0 ? 0 : x + right;
            stored += up;
            row = nullptr;
        } else if (value == 1) {
            break;
        } else {
            // A literal stretch of value indices, padded to a whole number of 16-bit words.
            const int bytes = nibbles ? (value + 1) / 2 : value;
            unsigned char literal[256];
            const std::size_t padded = static_cast<std::size_t>(bytes + (bytes & 1));
            if (std::fread(literal, 1, padded, file) != padded)
                return false;
            for (int pixel = 0; pixel < value; ++pixel)
                paint(nibbles ? (pixel % 2 ? literal[pixel / 2] & 0xF : literal[pixel / 2] >> 4) : literal[pixel]);
        }
    }
    if (!reach(height))
        return false;
    sink.row(height - 1);
    for (std::uint32_t bottom = 0, top = height - 1; bottom < top; ++bottom, --top)
        std::swap_ranges(sink.row(bottom), sink.row(bottom) + width, sink.row(top));
    return true;
}

}  // namespace

bool decodeBmp(std::FILE* file, PictureSink& sink)
{
    Layout layout;
    if (!readLayout(file, layout) || !sink.start(layout.width, layout.height))
        return false;
    if (std::fseek(file, static_cast<long>(layout.pixelOffset), SEEK_SET) != 0)
        return false;
    try {
        if (layout.runLengths)
            return decodeRunLengths(file, layout, sink);
        std::vector<unsigned char> row(layout.rowBytes);
        for (std::uint32_t stored = 0; stored < sink.height(); ++stored) {
            if (std::fread(row.data(), 1, row.size(), file) != row.size())
                return false;
            const std::uint32_t y = layout.topDown ? stored : sink.height() - 1 - stored;
            convertRow(layout, row.data(), sink.row(y));
        }
    } catch (const std::bad_alloc&) {
        return false;  // the sink could not grow: a picture that cannot be held is refused
    }
    return true;
}

}  // namespace platform::host
