// The model's GDI+ bitmap: every RotateFlipType, whether it moves pixels in place or into a
// new picture, and locks that present the bitmap's own rows or a buffer of another stride.
#include "sim/sim.h"
#include "support/scratch_folder.h"
#include "support/sim_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

namespace gdiplus = Gdiplus::DllExports;

// Starts GDI+ and gives the tests one picture, 3 pixels wide and 2 high, whose six values all
// differ, so that every movement of a pixel shows.
class GdiplusBitmap : public SimFixture {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
        // The file's text is not an image. The pixels come from setImage, registered under the
        // same path.
        std::ofstream(path) << "a picture";
        // A B C / D E F
        sim::setImage(path, {3, 2, {0xA, 0xB, 0xC, 0xD, 0xE, 0xF}});
    }

    void TearDown() override
    {
        // GDI+ ends before the base fixture clears up, so bitmaps must have been disposed of by
        // the end of the test body.
        Gdiplus::GdiplusShutdown(token);
        SimFixture::TearDown();
    }

    // The caller owns the bitmap and must pass it to GdipDisposeImage. If opening fails the check
    // is recorded and the pointer may still be null.
    Gdiplus::GpBitmap* open()
    {
        // Widens the path character by character, which is correct for plain ASCII paths only.
        const std::basic_string<WCHAR> widePath(path.begin(), path.end());
        Gdiplus::GpBitmap* bitmap = nullptr;
        EXPECT_EQ(gdiplus::GdipCreateBitmapFromFile(widePath.c_str(), &bitmap), Gdiplus::Ok);
        return bitmap;
    }

    // The whole picture, row by row, through a read lock.
    static std::vector<std::uint32_t> pixelsOf(Gdiplus::GpBitmap* bitmap, UINT& width, UINT& height)
    {
        // The size is asked for on each call, because a quarter turn swaps width and height.
        gdiplus::GdipGetImageWidth(bitmap, &width);
        gdiplus::GdipGetImageHeight(bitmap, &height);
        const Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        Gdiplus::BitmapData data{};
        EXPECT_EQ(gdiplus::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data),
                  Gdiplus::Ok);
        std::vector<std::uint32_t> pixels(width * height);
        // Copies each row to its place in a packed vector, since rows in the lock lie Stride bytes
        // apart. Stride is negative for a bottom-up lock, hence the cast: row is unsigned, and 1 *
        // -12 without it would become 4294967284 instead of one row of 12 bytes back.
        for (UINT row = 0; row < height; ++row)
            std::memcpy(&pixels[row * width],
                        static_cast<const char*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                        width * 4);
        // Every successful lock has to be paired with an unlock on the same data before the bitmap
        // is used further.
        gdiplus::GdipBitmapUnlockBits(bitmap, &data);
        return pixels;
    }

    // The folder is declared before path because path is initialised from it, and members are
    // initialised in the order of their declaration.
    const ScratchFolder folder{"gdiplus_bitmap_test"};
    const std::string path = folder.file("a.picture");
    ULONG_PTR token = 0;
};

TEST_F(GdiplusBitmap, EveryRotationAndMirrorMovesThePixelsAsThePlatformDoes)
{
    struct Case {
        Gdiplus::RotateFlipType type;
        UINT width;
        std::vector<std::uint32_t> pixels;
    };
    // The turn comes first, clockwise, and the flip after it. Rotate90FlipNone gives D A / E B / F
    // C: the left column read upwards becomes the top row. Rotate90FlipX then mirrors each row to
    // A D / B E / C F. The enumeration's other names share these eight values.
    const Case cases[] = {
        {Gdiplus::RotateNoneFlipNone, 3, {0xA, 0xB, 0xC, 0xD, 0xE, 0xF}},
        {Gdiplus::Rotate90FlipNone, 2, {0xD, 0xA, 0xE, 0xB, 0xF, 0xC}},
        {Gdiplus::Rotate180FlipNone, 3, {0xF, 0xE, 0xD, 0xC, 0xB, 0xA}},
        {Gdiplus::Rotate270FlipNone, 2, {0xC, 0xF, 0xB, 0xE, 0xA, 0xD}},
        {Gdiplus::RotateNoneFlipX, 3, {0xC, 0xB, 0xA, 0xF, 0xE, 0xD}},
        {Gdiplus::Rotate90FlipX, 2, {0xA, 0xD, 0xB, 0xE, 0xC, 0xF}},
        {Gdiplus::RotateNoneFlipY, 3, {0xD, 0xE, 0xF, 0xA, 0xB, 0xC}},
        {Gdiplus::Rotate270FlipX, 2, {0xF, 0xC, 0xE, 0xB, 0xD, 0xA}},
    };
    for (const Case& c : cases) {
        // A fresh bitmap for each case, because the rotation changes the one it is given.
        Gdiplus::GpBitmap* bitmap = open();
        ASSERT_EQ(gdiplus::GdipImageRotateFlip(bitmap, c.type), Gdiplus::Ok);
        UINT width = 0, height = 0;
        EXPECT_EQ(pixelsOf(bitmap, width, height), c.pixels) << "type " << c.type;
        EXPECT_EQ(width, c.width) << "type " << c.type;
        // The picture keeps its 6 pixels, so a width of 2 means a height of 3.
        EXPECT_EQ(height, 6 / c.width) << "type " << c.type;
        gdiplus::GdipDisposeImage(bitmap);
    }
}

TEST_F(GdiplusBitmap, WritesThroughALockReachTheBitmapWhateverTheStride)
{
    struct Stride {
        int padding;
        bool bottomUp;
    };
    // No padding: the lock presents the bitmap's own rows; the others go through a buffer.
    for (const Stride& stride : {Stride{0, false}, Stride{8, false}, Stride{0, true}}) {
        // Applies to the locks that follow, so the read-back in pixelsOf goes through the same
        // layout as the write.
        sim::setLockedStride(stride.padding, stride.bottomUp);
        Gdiplus::GpBitmap* bitmap = open();
        // Starts at x 0, y 1 and covers 3 by 1 pixels, so Scan0 must point at D and not at the
        // start of the picture. With a single row the stride is not needed to reach its pixels.
        const Gdiplus::GpRect secondRow(0, 1, 3, 1);
        Gdiplus::BitmapData data{};
        ASSERT_EQ(
            gdiplus::GdipBitmapLockBits(bitmap, &secondRow, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                                        PixelFormat32bppARGB, &data),
            Gdiplus::Ok);
        auto* row = static_cast<std::uint32_t*>(data.Scan0);
        EXPECT_EQ(std::vector<std::uint32_t>(row, row + 3), (std::vector<std::uint32_t>{0xD, 0xE, 0xF}));
        row[1] = 0x1;
        // Must come before the read-back: where the lock went through a buffer, the changed pixel
        // reaches the bitmap only with the unlock.
        gdiplus::GdipBitmapUnlockBits(bitmap, &data);
        UINT width = 0, height = 0;
        EXPECT_EQ(pixelsOf(bitmap, width, height), (std::vector<std::uint32_t>{0xA, 0xB, 0xC, 0xD, 0x1, 0xF}))
            << "padding " << stride.padding << (stride.bottomUp ? ", bottom-up" : "");
        gdiplus::GdipDisposeImage(bitmap);
    }
}

}  // namespace
