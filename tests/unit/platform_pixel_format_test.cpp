// The model's two pixel-format rules, which every driver's formats go through: what
// ChoosePixelFormat and wglChoosePixelFormatARB pick from format lists laid out like Mesa's
// (software and transparent copies of the accelerated formats) and like a Windows driver's
// (multisampled and coverage-sampled formats after the plain ones, a software format last).
#include "platform/driver/wgl_names.h"
#include "sim/gl.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Acceleration;
using platform::PixelFormat;
using namespace platform::wgl;

// Gives the simulated GL driver a list of pixel formats and checks which ones the two choosing
// functions pick from it. The lists are built once from small helpers that describe a format and
// alter a copy of it; each case installs its list in the driver's personality and only then makes
// the call. Results are format numbers, which count from 1 in list order, so moving or adding an
// entry in mesaLike or windowsLike changes the numbers the cases expect.
PixelFormat format(int alpha, int depth, int stencil, int sampleCount = 0, int colorSampleCount = -1)
{
    return sim::windowPixelFormat(24, alpha, depth, stencil, sampleCount, colorSampleCount);
}

// base is taken by value, so change edits a copy through its reference and the format passed in
// stays as it was.
template <typename Change>
PixelFormat with(PixelFormat base, Change change)
{
    change(base);
    return base;
}

const PixelFormat deepColor = with(format(2, 0, 0), [](PixelFormat& f) { f.redBits = f.greenBits = f.blueBits = 10; });
const PixelFormat singleBuffered = with(format(8, 24, 8), [](PixelFormat& f) { f.doubleBuffer = false; });
const PixelFormat software = with(format(8, 24, 8), [](PixelFormat& f) {
    f.acceleration = Acceleration::none;
    f.accumRedBits = f.accumGreenBits = f.accumBlueBits = f.accumAlphaBits = 16;
});
const PixelFormat transparent4x = with(format(8, 24, 8, 4), [](PixelFormat& f) { f.transparent = true; });

// Mesa lists a 30-bit format first and a transparent copy of a format before the opaque one.
// clang-format off
const std::vector<PixelFormat> mesaLike = {
    deepColor,         format(0, 0, 0),    format(0, 16, 0), format(0, 24, 0), format(8, 24, 8),
    transparent4x,     format(8, 24, 8, 4), software,        singleBuffered,
};
// clang-format on

// clang-format off
const std::vector<PixelFormat> windowsLike = {
    format(8, 24, 8),     format(0, 24, 8),     format(8, 24, 8, 2), format(8, 24, 8, 4), format(8, 24, 8, 8),
    format(8, 24, 8, 16, 8), format(8, 24, 8, 16, 4),
    with(format(8, 32, 8), [](PixelFormat& f) { f.acceleration = Acceleration::none; }),
};
// clang-format on

class PixelFormatRules : public SimGlWindow {
protected:
    // Returns the format numbers in the order the driver ranks them. A failed call gives {-1},
    // which keeps it apart from a call that succeeds and finds nothing, {}. The 16 places are more
    // than either list has formats (9 and 8), so no result is cut off.
    std::vector<int> choose(const std::vector<int>& attributes)
    {
        const auto chooser = reinterpret_cast<BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*)>(
            reinterpret_cast<void (*)()>(wglGetProcAddress("wglChoosePixelFormatARB")));
        std::vector<int> formats(16, 0);
        UINT count = 0;
        if (!chooser(deviceContext, attributes.data(), nullptr, static_cast<UINT>(formats.size()), formats.data(),
                     &count))
            return {-1};
        formats.resize(count);
        return formats;
    }
};

// Name and value pairs, closed by the 0 that ends the list for the driver. sampleCount is the
// total asked for, so 16 can be met by coverage samples, as in the windowsLike formats 6 and 7.
std::vector<int> multisampled(int sampleCount)
{
    // clang-format off
    return {drawToWindow, 1, acceleration, fullAcceleration, colorBits, 24, alphaBits, 8, depthBits, 24,
            stencilBits, 8, doubleBuffer, 1, sampleBuffers, 1, samples, sampleCount, 0};
    // clang-format on
}

// Asks for both counts apart: (8, 16) wants 8 colour samples and 16 coverage samples, which
// windowsLike has in format 6 but not in 7, with its 4 colour samples.
std::vector<int> coverageSampled(int colorSampleCount, int coverageSampleCount)
{
    // clang-format off
    return {sampleBuffers, 1, colorSamplesNV, colorSampleCount, coverageSamplesNV, coverageSampleCount,
            doubleBuffer, 1, 0};
    // clang-format on
}

TEST_F(PixelFormatRules, ChoosePixelFormatTakesTheNearestFormatOfTheAskedBuffering)
{
    PIXELFORMATDESCRIPTOR program{};
    program.nSize = sizeof(program);
    program.nVersion = 1;
    program.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SUPPORT_COMPOSITION;
    program.iPixelType = PFD_TYPE_RGBA;
    program.cColorBits = 24;
    program.cDepthBits = 16;
    PIXELFORMATDESCRIPTOR single = program;
    // With the flag cleared the descriptor asks for a single-buffered format, not for either kind.
    single.dwFlags &= ~static_cast<DWORD>(PFD_DOUBLEBUFFER);
    PIXELFORMATDESCRIPTOR deepDepth = program;
    deepDepth.cDepthBits = 32;

    struct Case {
        const char* what;
        const std::vector<PixelFormat>& formats;
        const PIXELFORMATDESCRIPTOR& wanted;
        // Counted from 1. For program, mesaLike gives 3, the format with exactly 16 bits of depth.
        // In windowsLike no accelerated format has 16, formats 1 and 2 both have 24, and 2 wins
        // because its alpha of 0 is what was asked.
        int chosen;
    };
    // clang-format off
    const Case cases[] = {
        {"Mesa: the exact depth, no alpha, not the 30-bit format", mesaLike, program, 3},
        {"Mesa: single-buffered before any size", mesaLike, single, 9},
        {"Mesa: short of depth, the deepest accelerated one", mesaLike, deepDepth, 4},
        {"Windows: nearest alpha among equal depths", windowsLike, program, 2},
        {"Windows: buffering not found, the nearest other", windowsLike, single, 2},
        {"Windows: short of depth, accelerated before the software format that has it", windowsLike, deepDepth, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::glPersonality().pixelFormats = c.formats;
        EXPECT_EQ(ChoosePixelFormat(deviceContext, &c.wanted), c.chosen);
    }
}

TEST_F(PixelFormatRules, TheArbChoiceKeepsWhatMeetsTheListAndRanksTheNearestFirst)
{
    struct Case {
        const char* what;
        const std::vector<PixelFormat>& formats;
        std::vector<int> attributes;
        // Format numbers, best first. In mesaLike, formats 6 and 7 both have 4 samples, and the
        // transparent 6 comes second. For 8 samples in windowsLike, 5 matches exactly, then 7
        // comes before 6 because it has 4 colour samples against 8. The order matters, since the
        // vectors are compared element by element.
        std::vector<int> chosen;  // {-1}: the call fails
    };
    // clang-format off
    const Case cases[] = {
        {"Mesa: no 8 samples", mesaLike, multisampled(8), {}},
        {"Mesa: 4 samples, the opaque format first", mesaLike, multisampled(4), {7, 6}},
        {"Mesa: 2 samples are met by 4", mesaLike, multisampled(2), {7, 6}},
        {"Mesa: no coverage sampling", mesaLike, coverageSampled(8, 16), {}},
        {"Mesa: software asked for", mesaLike, {drawToWindow, 1, acceleration, noAcceleration, 0}, {8}},
        {"Windows: 16 samples are coverage samples, fewest colour samples first", windowsLike, multisampled(16),
         {7, 6}},
        {"Windows: 8 samples, the exact count first", windowsLike, multisampled(8), {5, 7, 6}},
        {"Windows: a coverage mode by both counts", windowsLike, coverageSampled(8, 16), {6}},
        {"Windows: 4 colour and 8 coverage samples are met by plain 8", windowsLike, coverageSampled(4, 8),
         {5, 7, 6}},
        {"Windows: GDI support is never there", windowsLike, {supportGdi, 1, 0}, {}},
        {"an attribute no one knows", windowsLike, {drawToWindow, 1, 0x7777, 1, 0}, {-1}},
        {"an acceleration value no one knows", windowsLike, {acceleration, typeRgba, 0}, {-1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::glPersonality().pixelFormats = c.formats;
        EXPECT_EQ(choose(c.attributes), c.chosen);
    }
}

}  // namespace
