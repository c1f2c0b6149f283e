// TIFF pictures through libtiff's RGBA interface: the first page, in any photometric
// interpretation, strip or tile layout and compression that libtiff reads. Later pages are
// not read. Rows are fetched a strip (or a tile row) at a time into the sink, so the picture
// grows only by the rows that libtiff really delivers.
#include "image_decoding.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <limits>
#include <memory>
#include <new>

namespace platform::host {
namespace {

std::FILE* fileOf(thandle_t handle)
{
    return static_cast<std::FILE*>(handle);
}

tmsize_t readFile(thandle_t handle, void* into, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fread(into, 1, static_cast<std::size_t>(size), fileOf(handle)));
}
tmsize_t writeNothing(thandle_t, void*, tmsize_t)
{
    return 0;
}
toff_t seekFile(thandle_t handle, toff_t offset, int whence)
{
    if (offset > static_cast<toff_t>(std::numeric_limits<long>::max()))
        return static_cast<toff_t>(-1);
    if (std::fseek(fileOf(handle), static_cast<long>(offset), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(std::ftell(fileOf(handle)));
}
int closeNothing(thandle_t)
{
    return 0;
}
toff_t sizeOfFile(thandle_t handle)
{
    std::FILE* file = fileOf(handle);
    const long at = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, at, SEEK_SET);
    return size < 0 ? 0 : static_cast<toff_t>(size);
}
int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}
void unmapNothing(thandle_t, void*, toff_t)
{
}

// libtiff's messages go nowhere: a picture that does not load is reported by the result.
int quiet(TIFF*, void*, const char*, const char*, std::va_list)
{
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct RgbaImage {
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

// Rows fetched at once: a strip or a row of tiles, which libtiff decodes whole, but no more
// than this many pixels, so that a header's word alone never buys a large allocation.
constexpr std::uint64_t largestFetchPixels = std::uint64_t{1} << 20;

std::uint32_t rowsPerFetch(TIFF* tiff, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t rows = 0;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &rows);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rows);
    const std::uint64_t affordable = std::max<std::uint64_t>(1, largestFetchPixels / width);
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(rows, 1, std::min<std::uint64_t>(height, affordable)));
}

// libtiff gives 0xAABBGGRR with the colours multiplied by alpha; the platform's pixels are
// 0xAARRGGBB, not multiplied.
std::uint32_t argbOf(std::uint32_t abgr)
{
    const std::uint32_t alpha = TIFFGetA(abgr);
    std::uint32_t red = TIFFGetR(abgr), green = TIFFGetG(abgr), blue = TIFFGetB(abgr);
    if (alpha == 0)
        return 0;
    if (alpha < 255) {
        auto divide = [alpha](std::uint32_t value) {
            return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha);
        };
        red = divide(red), green = divide(green), blue = divide(blue);
    }
    return alpha << 24 | red << 16 | green << 8 | blue;
}

}  // namespace

bool decodeTiff(std::FILE* file, PictureSink& sink)
{
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options)
        return false;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(maximumImageBytes));
    // "m": read through our calls, never a mapping of the file.
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("picture", "rm", file, readFile, writeNothing,
                                                                   seekFile, closeNothing, sizeOfFile, mapNothing,
                                                                   unmapNothing, options.get()));
    if (!tiff)
        return false;
    char message[1024] = {};
    RgbaImage rgba;
    if (!TIFFRGBAImageOK(tiff.get(), message) || !TIFFRGBAImageBegin(&rgba.image, tiff.get(), 1, message))
        return false;
    rgba.begun = true;
    // Rows as stored, the orientation tag left to whoever shows the picture, as ImageMagick
    // does (and libtiff could flip rows only within each fetch, not across the picture).
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    rgba.image.req_orientation = orientation;
    if (!sink.start(rgba.image.width, rgba.image.height))
        return false;
    const std::uint32_t width = sink.width(), height = sink.height();
    const std::uint32_t fetch = rowsPerFetch(tiff.get(), width, height);
    try {
        for (std::uint32_t row = 0; row < height; row += fetch) {
            const std::uint32_t rows = std::min(fetch, height - row);
            sink.row(row + rows - 1);
            std::uint32_t* pixels = sink.row(row);
            rgba.image.row_offset = static_cast<int>(row);
            if (!TIFFRGBAImageGet(&rgba.image, pixels, width, rows))
                return false;
            std::transform(pixels, pixels + std::size_t{rows} * width, pixels, argbOf);
        }
    } catch (const std::bad_alloc&) {
        return false;  // the sink could not grow: a picture that cannot be held is refused
    }
    return true;
}

}  // namespace platform::host
