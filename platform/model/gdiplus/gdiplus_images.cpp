// GDI+ as the system uses it: GdiplusStartup and GdiplusShutdown, and the flat image calls
// over the driver's decoder (GdipAlloc, GdipFree, GdipCreateBitmapFromFile,
// GdipImageRotateFlip, GdipGetImageWidth, GdipGetImageHeight, GdipBitmapLockBits,
// GdipBitmapUnlockBits, GdipDisposeImage). Locking gives PixelFormat32bppARGB only.
#include "platform/driver/diagnostics.h"
#include "platform/driver/window_driver.h"
#include "platform/model/core/core.h"
#include "platform/model/gdiplus/gdiplus.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace Gdiplus;

namespace platform::model {
namespace {

// The model's bitmap behind a GpBitmap handle.
class Bitmap : public GpBitmap {
public:
    DecodedImage image;
    bool locked = false;
    UINT lockFlags = 0;
    GpRect lockArea;
    // Empty while a lock presents the image's own rows, which it does when the layout fits.
    std::vector<std::uint8_t> lockBuffer;
};

Bitmap* bitmapOf(GpImage* image)
{
    return static_cast<Bitmap*>(image);
}

// The token of GdiplusStartup; 0 while GDI+ is not started.
ULONG_PTR startedToken = 0;

bool started()
{
    return startedToken != 0;
}

bool canRead(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The platform's wide path as a host path: UTF-8, '/' for '\', relative to the current directory.
std::string hostPath(const WCHAR* path)
{
    std::string host;
    for (; *path; ++path) {
        const char32_t c = *path;
        if (c == u'\\')
            host += '/';
        else if (c < 0x80)
            host += static_cast<char>(c);
        else if (c < 0x800) {
            host += static_cast<char>(0xC0 | (c >> 6));
            host += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            host += static_cast<char>(0xE0 | (c >> 12));
            host += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            host += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return host;
}

// Quarter turns clockwise, then an optional mirror left to right: every RotateFlipType. The
// turns that keep the size (none, a half turn, the mirrors) move pixels in place; a quarter
// turn needs a second picture.
void rotateFlip(DecodedImage& image, RotateFlipType type)
{
    const int turns = type & 3;
    const bool mirror = type & 4;
    const int width = image.width, height = image.height;
    const auto rowAt = [&image, width](int y) { return image.argb.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    if (turns % 2 == 0) {
        if (turns == 2)
            for (int y = 0; y < height / 2; ++y)
                std::swap_ranges(rowAt(y), rowAt(y + 1), rowAt(height - 1 - y));
        if ((turns == 2) != mirror)
            for (int y = 0; y < height; ++y)
                std::reverse(rowAt(y), rowAt(y + 1));
        return;
    }
    std::vector<std::uint32_t> result(image.argb.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int nx = turns == 1 ? height - 1 - y : y;
            const int ny = turns == 1 ? x : width - 1 - x;
            if (mirror)
                nx = height - 1 - nx;
            result[static_cast<std::size_t>(ny) * height + nx] = image.argb[static_cast<std::size_t>(y) * width + x];
        }
    }
    image = DecodedImage{height, width, std::move(result)};
}

// Copies rows between the image and a locked buffer; toImage for a write lock's unlock.
void copyLockedRows(Bitmap& bitmap, const BitmapData& data, bool toImage)
{
    const GpRect& area = bitmap.lockArea;
    const std::size_t rowBytes = static_cast<std::size_t>(area.Width) * 4;
    for (int row = 0; row < area.Height; ++row) {
        std::uint8_t* locked = static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride;
        std::uint32_t* pixels =
            bitmap.image.argb.data() + static_cast<std::size_t>(area.Y + row) * bitmap.image.width + area.X;
        if (toImage)
            std::memcpy(pixels, locked, rowBytes);
        else
            std::memcpy(locked, pixels, rowBytes);
    }
}

}  // namespace

void resetGdiplus()
{
    startedToken = 0;
}

}  // namespace platform::model

using namespace platform::model;

Status WINAPI Gdiplus::GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (refused(StandIn::GdiplusStartup))
        return GenericError;
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    // No background thread exists, so there is nothing to hook.
    if (output)
        *output = GdiplusStartupOutput{nullptr, nullptr};
    startedToken = reinterpret_cast<ULONG_PTR>(newHandle<void*>());
    *token = startedToken;
    return Ok;
}

VOID WINAPI Gdiplus::GdiplusShutdown(ULONG_PTR token)
{
    if (refused(StandIn::GdiplusShutdown))
        return;
    if (token == startedToken)
        startedToken = 0;
}

void* WINGDIPAPI Gdiplus::DllExports::GdipAlloc(size_t size)
{
    if (refused(StandIn::GdipAlloc))
        return nullptr;
    return std::malloc(size);
}

void WINGDIPAPI Gdiplus::DllExports::GdipFree(void* pointer)
{
    if (refused(StandIn::GdipFree))
        return;
    std::free(pointer);
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap)
{
    if (refused(StandIn::GdipCreateBitmapFromFile))
        return GenericError;
    if (!filename || !bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    if (!started())
        return GdiplusNotInitialized;
    const std::string path = hostPath(filename);
    // NOTE: only a regular file is handed to the decoder: opening a named pipe blocks until a
    // writer comes, and a directory or device is no picture. Each fails as a missing file does.
    std::error_code notRegular;
    if (!std::filesystem::is_regular_file(path, notRegular))
        return InvalidParameter;
    auto decoded = std::make_unique<Bitmap>();
    const platform::DecodedImage& image = decoded->image;
    if (!platform::windowDriver().decodeImage(path, decoded->image) || image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        // NOTE: the platform answers InvalidParameter for a file it cannot open and
        // OutOfMemory for one it cannot decode.
        return canRead(path) ? OutOfMemory : InvalidParameter;
    *bitmap = decoded.release();
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipImageRotateFlip(GpImage* image, RotateFlipType type)
{
    if (refused(StandIn::GdipImageRotateFlip))
        return GenericError;
    if (!image)
        return InvalidParameter;
    Bitmap* bitmap = bitmapOf(image);
    if (bitmap->locked)
        return WrongState;
    rotateFlip(bitmap->image, type);
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipGetImageWidth(GpImage* image, UINT* width)
{
    if (refused(StandIn::GdipGetImageWidth))
        return GenericError;
    if (!image || !width)
        return InvalidParameter;
    *width = static_cast<UINT>(bitmapOf(image)->image.width);
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipGetImageHeight(GpImage* image, UINT* height)
{
    if (refused(StandIn::GdipGetImageHeight))
        return GenericError;
    if (!image || !height)
        return InvalidParameter;
    *height = static_cast<UINT>(bitmapOf(image)->image.height);
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipBitmapLockBits(GpBitmap* image, const GpRect* rect, UINT flags,
                                                            PixelFormat format, BitmapData* data)
{
    if (refused(StandIn::GdipBitmapLockBits))
        return GenericError;
    if (!image || !data)
        return InvalidParameter;
    Bitmap* bitmap = bitmapOf(image);
    if (bitmap->locked)
        return WrongState;
    if (format != PixelFormat32bppARGB) {
        platform::diagnostic(platform::Diagnostic::lockFormatNotProvided);
        return NotImplemented;
    }
    const GpRect area = rect ? *rect : GpRect(0, 0, bitmap->image.width, bitmap->image.height);
    if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 || area.X + area.Width > bitmap->image.width ||
        area.Y + area.Height > bitmap->image.height)
        return InvalidParameter;

    int stride = platform::windowDriver().lockedStride(area.Width);
    const int rowBytes = area.Width * 4;
    if (std::abs(stride) < rowBytes) {
        platform::diagnostic(platform::Diagnostic::lockedStrideTooShort, std::to_string(rowBytes));
        stride = rowBytes;
    }
    bitmap->locked = true;
    bitmap->lockFlags = flags;
    bitmap->lockArea = area;
    if (stride == bitmap->image.width * 4) {
        std::uint32_t* firstRow =
            bitmap->image.argb.data() + static_cast<std::size_t>(area.Y) * bitmap->image.width + area.X;
        *data = BitmapData{static_cast<UINT>(area.Width), static_cast<UINT>(area.Height), stride, format, firstRow, 0};
        return Ok;
    }
    const std::size_t span = static_cast<std::size_t>(std::abs(stride));
    // Padding bytes are marked, so that a copy that ignores the stride shows.
    bitmap->lockBuffer.assign(span * static_cast<std::size_t>(area.Height), 0xCD);
    std::uint8_t* firstRow = bitmap->lockBuffer.data() + (stride < 0 ? span * (area.Height - 1) : 0);
    *data = BitmapData{static_cast<UINT>(area.Width), static_cast<UINT>(area.Height), stride, format, firstRow, 0};
    copyLockedRows(*bitmap, *data, false);
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipBitmapUnlockBits(GpBitmap* image, BitmapData* data)
{
    if (refused(StandIn::GdipBitmapUnlockBits))
        return GenericError;
    if (!image || !data)
        return InvalidParameter;
    Bitmap* bitmap = bitmapOf(image);
    if (!bitmap->locked)
        return WrongState;
    if ((bitmap->lockFlags & ImageLockModeWrite) && !bitmap->lockBuffer.empty())
        copyLockedRows(*bitmap, *data, true);
    bitmap->locked = false;
    bitmap->lockBuffer.clear();
    bitmap->lockBuffer.shrink_to_fit();
    return Ok;
}

GpStatus WINGDIPAPI Gdiplus::DllExports::GdipDisposeImage(GpImage* image)
{
    if (refused(StandIn::GdipDisposeImage))
        return GenericError;
    if (!image)
        return InvalidParameter;
    delete bitmapOf(image);
    return Ok;
}
