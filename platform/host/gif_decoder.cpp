// GIF pictures through giflib: the first frame on the logical screen, its transparent
// colour (from the frame's graphic control extension) as alpha 0, interlaced or not.
// Later frames are not read. Rows go to the sink as they decode, so a header that promises
// more than the file holds costs only the rows that were really there.
#include "image_decoding.h"

#include <gif_lib.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace platform::host {
namespace {

int readFromFile(GifFileType* gif, GifByteType* into, int size)
{
    return static_cast<int>(
        std::fread(into, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(gif->UserData)));
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Skips extensions up to the first frame, keeping its transparent colour; false at the end
// of the file or on a damaged record.
bool findFirstFrame(GifFileType* gif, int& transparentIndex)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return false;
        if (record == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) != GIF_ERROR;
        if (record != EXTENSION_RECORD_TYPE)
            return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
        }
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
    }
}

// The rows of an interlaced frame in the order they arrive: every 8th from 0, every 8th
// from 4, every 4th from 2, every 2nd from 1.
std::vector<std::uint32_t> arrivalOrder(std::uint32_t height, bool interlaced)
{
    std::vector<std::uint32_t> rows;
    rows.reserve(height);
    static constexpr std::uint32_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (std::uint32_t row = interlaced ? starts[pass] : 0; row < height; row += interlaced ? steps[pass] : 1)
            rows.push_back(row);
    return rows;
}

// A screen this much larger than its first frame is blank but for the header's word: refused.
constexpr std::uint64_t largestScreenPerFramePixel = 4;

bool decodeFrame(GifFileType* gif, PictureSink& sink)
{
    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (!findFirstFrame(gif, transparentIndex))
        return false;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
        return false;
    const std::uint32_t left = frame.Left, top = frame.Top, frameWidth = frame.Width, frameHeight = frame.Height;
    // An empty logical screen takes the frame's extent.
    const std::uint32_t width = gif->SWidth > 0 ? gif->SWidth : left + frameWidth;
    const std::uint32_t height = gif->SHeight > 0 ? gif->SHeight : top + frameHeight;
    if (std::uint64_t{width} * height > largestScreenPerFramePixel * frameWidth * frameHeight)
        return false;
    if (!sink.start(width, height))
        return false;

    std::uint32_t palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xFF000000u);
    for (int index = 0; index < colours->ColorCount && index < 256; ++index) {
        const GifColorType& colour = colours->Colors[index];
        palette[index] = 0xFF000000u | std::uint32_t{colour.Red} << 16 | std::uint32_t{colour.Green} << 8 | colour.Blue;
    }
    if (transparentIndex >= 0 && transparentIndex < 256)
        palette[transparentIndex] &= 0x00FFFFFFu;

    std::vector<GifPixelType> line(frameWidth);
    for (std::uint32_t frameRow : arrivalOrder(frameHeight, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return false;
        if (top + frameRow >= height)
            continue;
        std::uint32_t* out = sink.row(top + frameRow);
        for (std::uint32_t x = 0; x < frameWidth && left + x < width; ++x)
            out[left + x] = palette[line[x]];
    }
    // What the frame leaves of the screen stays transparent.
    sink.row(height - 1);
    return true;
}

}  // namespace

bool decodeGif(std::FILE* file, PictureSink& sink)
{
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(file, readFromFile, &error));
    if (!gif)
        return false;
    try {
        return decodeFrame(gif.get(), sink);
    } catch (const std::bad_alloc&) {
        return false;  // the sink could not grow: a picture that cannot be held is refused
    }
}

}  // namespace platform::host
