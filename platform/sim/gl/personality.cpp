// The sim driver's default personality (an ordinary desktop driver offering OpenGL 3.2
// core, multisampling and anisotropic filtering) and the helpers that script another.
#include "fake_gl.h"

#include "platform/driver/wgl_names.h"

#include <algorithm>

namespace sim {

PixelFormat windowPixelFormat(int colorBits, int alphaBits, int depthBits, int stencilBits, int samples,
                              int colorSamples)
{
    PixelFormat format;
    // The colour bits are split evenly by integer division: 24 gives 8 per channel, and 16 would
    // give 5.
    format.redBits = format.greenBits = format.blueBits = colorBits / 3;
    format.alphaBits = alphaBits;
    format.depthBits = depthBits;
    format.stencilBits = stencilBits;
    format.samples = samples;
    // A negative count, the default, means as many colour samples as samples, which makes the
    // format a plain one.
    format.colorSamples = colorSamples < 0 ? samples : colorSamples;
    return format;
}

namespace {

constexpr int forwardCompatible = platform::wgl::contextForwardCompatibleBit;
constexpr int coreProfile = platform::wgl::contextCoreProfileBit;

// Equal counts are plain multisampling, such as 8 and 8; differing ones, such as 4 colour samples
// of 16, are coverage sampling.
bool isCoverageSampled(const PixelFormat& format)
{
    return format.colorSamples != format.samples;
}

// Replaces the multisampled formats of one kind (plain or coverage-sampled) by new ones.
template <typename Make, typename Mode>
void replaceMultisampled(std::vector<PixelFormat>& formats, bool coverage, const std::vector<Mode>& modes, Make make)
{
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [&](const PixelFormat& format) {
                                     // Single-sampled formats also have equal counts, so the
                                     // samples > 0 test is what keeps them from being removed as
                                     // plain ones.
                                     return format.samples > 0 && isCoverageSampled(format) == coverage;
                                 }),
                  formats.end());
    // New formats go to the end in the order given, and an empty list just removes the kind.
    // Format numbers are positions, so removing formats can renumber those that follow.
    for (const Mode& mode : modes)
        formats.push_back(make(mode));
}

}  // namespace

void GlPersonality::acceptSampleCounts(const std::vector<int>& counts)
{
    replaceMultisampled(pixelFormats, false, counts,
                        [](int samples) { return windowPixelFormat(24, 8, 24, 8, samples); });
}

void GlPersonality::acceptCoverageModes(const std::vector<std::pair<int, int>>& colorAndCoverage)
{
    // The pair is (colour, coverage), but windowPixelFormat takes the total first, hence the swap:
    // {4, 16} becomes samples 16 with colorSamples 4.
    replaceMultisampled(pixelFormats, true, colorAndCoverage, [](const std::pair<int, int>& mode) {
        return windowPixelFormat(24, 8, 24, 8, mode.second, mode.first);
    });
}

namespace fake {

GlPersonality defaultPersonality()
{
    GlPersonality personality;
    personality.pixelFormats = {
        windowPixelFormat(24, 8, 24, 8),
        windowPixelFormat(24, 0, 24, 8),
        windowPixelFormat(24, 8, 16, 0),
        windowPixelFormat(24, 0, 16, 0),
    };
    // Has to follow the assignment above, which would discard the added formats. The four
    // single-sampled ones keep numbers 1 to 4, and 2, 4 and 8 samples become 5, 6 and 7.
    personality.acceptSampleCounts({2, 4, 8});
    // Profiles exist from OpenGL 3.2 on, so the 3.1 and 3.0 entries carry a profile of 0.
    personality.contextVersions = {
        {3, 2, forwardCompatible, coreProfile},
        {3, 1, forwardCompatible, 0},
        {3, 0, forwardCompatible, 0},
    };
    // Adjacent literals are joined as they stand, so each piece except the last needs its trailing
    // space to keep two names apart.
    personality.glExtensions =
        "GL_ARB_multisample GL_ARB_texture_non_power_of_two GL_ARB_vertex_buffer_object "
        "GL_EXT_bgra GL_EXT_texture_filter_anisotropic GL_SGIS_generate_mipmap";
    personality.wglExtensions =
        "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_multisample WGL_ARB_create_context "
        "WGL_ARB_create_context_profile WGL_EXT_swap_control";
    return personality;
}

}  // namespace fake
}  // namespace sim
