// GIF pictures through giflib: the first frame on the logical screen, its transparent
// colour (from the frame's graphic control extension) as alpha 0, interlaced or not.
// Later frames are not read. The frame's rows are kept as they decode, so a header that
// promises more than the file holds costs only the rows that were really there.
#include "image_decoding.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace platform::host {
namespace {

int readFromFile(GifFileType* gif, GifByteType* into, int size) {
    return static_cast<int>(std::fread(into, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(gif->UserData)));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Skips extensions up to the first frame, keeping its transparent colour; false at the end
// of the file or on a damaged record.
bool findFirstFrame(GifFileType* gif, int& transparentIndex) {
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
        if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (record != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
        }
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
}

// The order in which an interlaced frame's rows arrive: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<std::size_t> arrivalOrder(std::size_t height, bool interlaced) {
    std::vector<std::size_t> rows;
    rows.reserve(height);
    if (!interlaced) {
        for (std::size_t row = 0; row < height; ++row) rows.push_back(row);
        return rows;
    }
    static constexpr std::size_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t row = starts[pass]; row < height; row += steps[pass]) rows.push_back(row);
    return rows;
}

// A screen this much larger than its first frame holds nothing but the header's word.
constexpr std::uint64_t largestScreenPerFramePixel = 4;

}  // namespace

bool decodeGif(std::FILE* file, Picture& picture) {
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(file, readFromFile, &error));
    if (!gif) return false;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    if (!findFirstFrame(gif.get(), transparentIndex)) return false;

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) return false;
    const std::size_t frameWidth = static_cast<std::size_t>(frame.Width);
    const std::size_t frameHeight = static_cast<std::size_t>(frame.Height);
    if (!imageFits(frameWidth, frameHeight)) return false;

    std::vector<GifPixelType> indices;
    for (std::size_t row = 0; row < frameHeight; ++row) {
        indices.resize((row + 1) * frameWidth);
        if (DGifGetLine(gif.get(), &indices[row * frameWidth], frame.Width) == GIF_ERROR) return false;
    }

    // An empty logical screen is the frame's own size.
    const std::size_t width = gif->SWidth > 0 ? static_cast<std::size_t>(gif->SWidth) : frame.Left + frameWidth;
    const std::size_t height = gif->SHeight > 0 ? static_cast<std::size_t>(gif->SHeight) : frame.Top + frameHeight;
    if (!imageFits(width, height) || width * height > largestScreenPerFramePixel * frameWidth * frameHeight)
        return false;

    std::vector<std::uint32_t> palette(256, 0xFF000000u);
    for (int index = 0; index < colours->ColorCount && index < 256; ++index) {
        const GifColorType& colour = colours->Colors[index];
        palette[index] = 0xFF000000u | std::uint32_t{colour.Red} << 16 | std::uint32_t{colour.Green} << 8 | colour.Blue;
    }
    if (transparentIndex >= 0 && transparentIndex < 256) palette[transparentIndex] &= 0x00FFFFFFu;

    std::vector<std::uint32_t> argb(width * height, 0);
    const std::vector<std::size_t> rows = arrivalOrder(frameHeight, frame.Interlace);
    for (std::size_t arrived = 0; arrived < frameHeight; ++arrived) {
        const std::size_t y = frame.Top + rows[arrived];
        if (y >= height) continue;
        const GifPixelType* source = &indices[arrived * frameWidth];
        std::uint32_t* out = &argb[y * width];
        for (std::size_t x = 0; x < frameWidth && frame.Left + x < width; ++x) out[frame.Left + x] = palette[source[x]];
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.argb = std::move(argb);
    return true;
}

}  // namespace platform::host
