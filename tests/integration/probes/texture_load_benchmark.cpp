// Time and memory of loadTexture for one picture file on the real driver: the wall time of
// the call (decode and upload) and the peak resident memory it adds to the program. With
// "decode", only the GDI+ half of the load: decoding, mirroring, and copying the locked rows
// into an array as the record's pixels, without GL, which shows the driver's own copy apart.
// Usage: lumarel_texture_load_benchmark [decode] PICTURE   prints "ok|refused SECONDS PEAK_MB"
#include "framework/gl3_application.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A field of /proc/self/status in kB (VmRSS, VmHWM).
long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// The GDI+ calls of loadTexture and its copy of the locked rows; true when the picture loads.
bool decodeOnly(const char* picture)
{
    namespace gdiplus = Gdiplus::DllExports;
    const std::string path(picture);
    const std::basic_string<WCHAR> widePath(path.begin(), path.end());
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (gdiplus::GdipCreateBitmapFromFile(widePath.c_str(), &bitmap) != Gdiplus::Ok)
        return false;
    gdiplus::GdipImageRotateFlip(bitmap, Gdiplus::RotateNoneFlipY);
    UINT width = 0, height = 0;
    gdiplus::GdipGetImageWidth(bitmap, &width);
    gdiplus::GdipGetImageHeight(bitmap, &height);
    std::vector<unsigned char> pixels(std::size_t{width} * height * 4);
    const Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData locked{};
    const bool ok = gdiplus::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                                                &locked) == Gdiplus::Ok;
    if (ok) {
        for (UINT row = 0; row < height; ++row)
            std::memcpy(
                &pixels[std::size_t{row} * width * 4],
                static_cast<const unsigned char*>(locked.Scan0) + static_cast<std::ptrdiff_t>(row) * locked.Stride,
                std::size_t{width} * 4);
        gdiplus::GdipBitmapUnlockBits(bitmap, &locked);
    }
    gdiplus::GdipDisposeImage(bitmap);
    return ok;
}

class LoadOnce : public GL3Application {
public:
    LoadOnce(const char* picture, bool withoutGl) : picture(picture), withoutGl(withoutGl) {}

    void init(int, char**) override
    {
        // Writing 5 resets the peak to the current resident size, so the peak seen after the
        // call is the load's own.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS:");
        const auto started = std::chrono::steady_clock::now();
        const bool loaded = withoutGl ? decodeOnly(picture) : loadTexture(picture) != nullptr;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long peak = statusKilobytes("VmHWM:");
        std::printf("%s %.3f %.1f\n", loaded ? "ok" : "refused", seconds, (peak - before) / 1024.0);
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }

private:
    const char* picture;
    const bool withoutGl;
};

}  // namespace

int main(int argc, char** argv)
{
    const bool withoutGl = argc == 3 && std::strcmp(argv[1], "decode") == 0;
    if (argc != 2 && !withoutGl) {
        std::fprintf(stderr, "usage: %s [decode] PICTURE\n", argv[0]);
        return 2;
    }
    LoadOnce application(argv[argc - 1], withoutGl);
    return application.run();
}
