// WGL_ARB_multisample: the candidate modes, their attribute lists and the selection.
#include "opengl/WGL_ARB_multisample.h"

#include "opengl/dummy_gl_window.h"
#include "opengl/extensions.h"

#include <initializer_list>

namespace {

struct CoverageMode {
    int colorSamples;
    int coverageSamples;
};

constexpr CoverageMode csaa8x{4, 8};
constexpr CoverageMode csaa16x{4, 16};
constexpr CoverageMode csaa8xQuality{8, 8};
constexpr CoverageMode csaa16xQuality{8, 16};

// Asks for at most one format, the first that the driver ranks. A driver may answer TRUE
// with no format found, which is no answer.
bool acceptsCandidate(HDC dummyDC, const int* attributes, int* pixelFormat)
{
    int format = 0;
    UINT count = 0;
    if (wglChoosePixelFormatARB(dummyDC, attributes, nullptr, 1, &format, &count) != 1 || count == 0)
        return false;
    *pixelFormat = format;
    return true;
}

bool chooseCSAAMode(HDC dummyDC, const CoverageMode& mode, int* pixelFormat)
{
    // clang-format off
    const int attributes[] = {
        WGL_SAMPLE_BUFFERS_ARB, 1,
        WGL_COLOR_SAMPLES_NV, mode.colorSamples,
        WGL_COVERAGE_SAMPLES_NV, mode.coverageSamples,
        WGL_DOUBLE_BUFFER_ARB, 1,
        0, 0,
    };
    // clang-format on
    return acceptsCandidate(dummyDC, attributes, pixelFormat);
}

bool chooseMSAAPixelFormat(HDC dummyDC, int* pixelFormat, int samples)
{
    // clang-format off
    const int attributes[] = {
        WGL_DRAW_TO_WINDOW_ARB, 1,
        WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
        WGL_COLOR_BITS_ARB, 24,
        WGL_ALPHA_BITS_ARB, 8,
        WGL_DEPTH_BITS_ARB, 24,
        WGL_STENCIL_BITS_ARB, 8,
        WGL_DOUBLE_BUFFER_ARB, 1,
        WGL_SAMPLE_BUFFERS_ARB, 1,
        WGL_SAMPLES_ARB, samples,
        0, 0,
    };
    // clang-format on
    return acceptsCandidate(dummyDC, attributes, pixelFormat);
}

bool chooseFirstCSAAMode(HDC dummyDC, std::initializer_list<CoverageMode> modes, int* pixelFormat)
{
    for (const CoverageMode& mode : modes)
        if (chooseCSAAMode(dummyDC, mode, pixelFormat))
            return true;
    return false;
}

void chooseBestCSAAPixelFormat(HDC dummyDC, int* pixelFormat)
{
    chooseFirstCSAAMode(dummyDC, {csaa16xQuality, csaa8xQuality, csaa16x, csaa8x}, pixelFormat);
}

void chooseBestMSAAPixelFormat(HDC dummyDC, int* pixelFormat)
{
    for (int samples = 16; samples > 0; samples /= 2)
        if (chooseMSAAPixelFormat(dummyDC, pixelFormat, samples))
            return;
}

void chooseCSAAPixelFormat(HDC dummyDC, int* pixelFormat, int samples)
{
    if (samples < 8)
        chooseFirstCSAAMode(dummyDC, {csaa16x, csaa8x}, pixelFormat);
    else
        chooseFirstCSAAMode(dummyDC, {csaa16xQuality, csaa8xQuality}, pixelFormat);
}

// Runs one of the two choosers on a dummy GL window, the coverage one when the extension
// strings contain both coverage-sampling names. NOTE: the search is by substring, so the
// WGL name alone also answers for the GL one, which it contains.
template <typename CoverageChooser, typename MultisampleChooser>
void selectPixelFormat(int* pixelFormat, CoverageChooser chooseCoverage, MultisampleChooser chooseMultisample)
{
    *pixelFormat = 0;
    DummyGLWindow dummy;
    if (dummy.createDummyGLWindow()) {
        const bool coverageSampling = extensionStringsContain("GL_NV_multisample_coverage") &&
                                      extensionStringsContain("WGL_NV_multisample_coverage");
        if (coverageSampling)
            chooseCoverage(dummy.deviceContext());
        else
            chooseMultisample(dummy.deviceContext());
    }
    dummy.destroyDummyGLWindow();
    forgetExtensionStrings();
}

}  // namespace

void chooseBestMultisamplePixelFormat(int* pixelFormat)
{
    selectPixelFormat(
        pixelFormat, [=](HDC dc) { chooseBestCSAAPixelFormat(dc, pixelFormat); },
        [=](HDC dc) { chooseBestMSAAPixelFormat(dc, pixelFormat); });
}

void chooseMultisamplePixelFormat(int samples, int* pixelFormat)
{
    selectPixelFormat(
        pixelFormat, [=](HDC dc) { chooseCSAAPixelFormat(dc, pixelFormat, samples); },
        [=](HDC dc) { chooseMSAAPixelFormat(dc, pixelFormat, samples); });
}
