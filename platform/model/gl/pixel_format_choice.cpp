// The model's two pixel-format rules over the formats a driver lists: ChoosePixelFormat's
// nearest format for a descriptor, and wglChoosePixelFormatARB's ranked list of the formats
// that meet an attribute list.
#include "pixel_format_choice.h"
#include "platform/driver/wgl_names.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>
#include <utility>

namespace platform {
namespace {

// An attribute list of wglChoosePixelFormatARB, read.
struct FormatRequest {
    // Empty means the list did not name the attribute, which differs from naming it as false: an
    // empty doubleBuffer accepts either kind of format, a false one only single-buffered formats.
    std::optional<bool> drawToWindow, doubleBuffer, stereo, rgba;
    std::optional<Acceleration> acceleration;
    // These are minimums, so the initial zero asks for nothing.
    int colorBits = 0, redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    int accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0, accumAlphaBits = 0;
    int depthBits = 0, stencilBits = 0, auxBuffers = 0;
    int sampleBuffers = 0, samples = 0, colorSamples = 0;
    bool satisfiable = true;  // false: asks what no format of a driver here has (GDI, bitmaps)
};

// Stores one name and value pair. False, for an unknown name or an unknown acceleration or pixel
// type, makes formatsMeeting fail as a whole. When a name is repeated the last value wins, except
// that satisfiable never goes back to true.
bool read(FormatRequest& request, int name, int value)
{
    switch (name) {
    case wgl::drawToWindow:
        request.drawToWindow = value != 0;
        return true;
    case wgl::doubleBuffer:
        request.doubleBuffer = value != 0;
        return true;
    case wgl::stereo:
        request.stereo = value != 0;
        return true;
    case wgl::acceleration:
        if (value == wgl::fullAcceleration)
            request.acceleration = Acceleration::full;
        else if (value == wgl::genericAcceleration)
            request.acceleration = Acceleration::generic;
        else if (value == wgl::noAcceleration)
            request.acceleration = Acceleration::none;
        else
            return false;
        return true;
    case wgl::pixelType:
        // Checked before storing, since the comparison below would otherwise record an unknown
        // type as colour index.
        if (value != wgl::typeRgba && value != wgl::typeColorIndex)
            return false;
        request.rgba = value == wgl::typeRgba;
        return true;
    case wgl::supportOpenGL:
        // A known attribute with a value that nothing meets is still a valid list: the pair is
        // accepted, and the search ends with an empty result instead of a failure.
        if (!value)
            request.satisfiable = false;
        return true;
    case wgl::drawToBitmap:
    case wgl::supportGdi:
        if (value)
            request.satisfiable = false;
        return true;
    case wgl::colorBits:
        request.colorBits = value;
        return true;
    case wgl::redBits:
        request.redBits = value;
        return true;
    case wgl::greenBits:
        request.greenBits = value;
        return true;
    case wgl::blueBits:
        request.blueBits = value;
        return true;
    case wgl::alphaBits:
        request.alphaBits = value;
        return true;
    case wgl::accumBits:
        request.accumBits = value;
        return true;
    case wgl::accumRedBits:
        request.accumRedBits = value;
        return true;
    case wgl::accumGreenBits:
        request.accumGreenBits = value;
        return true;
    case wgl::accumBlueBits:
        request.accumBlueBits = value;
        return true;
    case wgl::accumAlphaBits:
        request.accumAlphaBits = value;
        return true;
    case wgl::depthBits:
        request.depthBits = value;
        return true;
    case wgl::stencilBits:
        request.stencilBits = value;
        return true;
    case wgl::auxBuffers:
        request.auxBuffers = value;
        return true;
    case wgl::sampleBuffers:
        request.sampleBuffers = value;
        return true;
    case wgl::samples:
        request.samples = value;
        return true;
    case wgl::colorSamplesNV:
        request.colorSamples = value;
        return true;
    default:
        return false;
    }
}

template <typename T>
bool exactly(const std::optional<T>& wanted, T have)
{
    return !wanted || *wanted == have;
}

// Booleans and types exactly; sizes and sample counts as minimums.
bool meets(const PixelFormat& f, const FormatRequest& r)
{
    // A format with samples counts as having one sample buffer, whatever its sample count, so a
    // request for two sample buffers matches nothing.
    return exactly(r.drawToWindow, f.drawToWindow) && exactly(r.doubleBuffer, f.doubleBuffer) &&
           exactly(r.stereo, f.stereo) && exactly(r.rgba, f.rgba) && exactly(r.acceleration, f.acceleration) &&
           f.colorBits() >= r.colorBits && f.redBits >= r.redBits && f.greenBits >= r.greenBits &&
           f.blueBits >= r.blueBits && f.alphaBits >= r.alphaBits && f.accumBits() >= r.accumBits &&
           f.accumRedBits >= r.accumRedBits && f.accumGreenBits >= r.accumGreenBits &&
           f.accumBlueBits >= r.accumBlueBits && f.accumAlphaBits >= r.accumAlphaBits && f.depthBits >= r.depthBits &&
           f.stencilBits >= r.stencilBits && f.auxBuffers >= r.auxBuffers &&
           (f.samples > 0 ? 1 : 0) >= r.sampleBuffers && f.samples >= r.samples && f.colorSamples >= r.colorSamples;
}

// Opaque first, then by acceleration, then nearest the request: fewest samples, smallest colour
// buffer, then fewest depth, stencil, accumulation and auxiliary bits.
auto rank(const PixelFormat& f)
{
    // Tuples compare from left to right, so a later field matters only when all earlier ones are
    // equal: a format without samples precedes one with 4, however their depths differ. Smaller is
    // nearer the request only because meets has already dropped the formats below its minimums.
    // The cast makes the declaration order of Acceleration part of the ranking.
    return std::make_tuple(f.transparent, static_cast<int>(f.acceleration), f.samples, f.colorSamples,
                           f.colorBits() + f.alphaBits, f.depthBits, f.stencilBits, f.accumBits(), f.auxBuffers);
}

}  // namespace

PIXELFORMATDESCRIPTOR descriptorOf(const PixelFormat& format)
{
    const auto bits = [](int count) { return static_cast<BYTE>(count); };
    // Value-initialised, so the fields not assigned below are reported as zero.
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_SUPPORT_OPENGL;
    if (format.drawToWindow)
        descriptor.dwFlags |= PFD_DRAW_TO_WINDOW;
    if (format.doubleBuffer)
        descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    if (format.stereo)
        descriptor.dwFlags |= PFD_STEREO;
    // The two generic flags together tell three cases apart: full sets neither, generic sets both,
    // and none sets PFD_GENERIC_FORMAT alone.
    if (format.acceleration != Acceleration::full)
        descriptor.dwFlags |= PFD_GENERIC_FORMAT;
    if (format.acceleration == Acceleration::generic)
        descriptor.dwFlags |= PFD_GENERIC_ACCELERATED;
    descriptor.iPixelType = format.rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    descriptor.cColorBits = bits(format.colorBits());
    descriptor.cRedBits = bits(format.redBits);
    descriptor.cGreenBits = bits(format.greenBits);
    descriptor.cBlueBits = bits(format.blueBits);
    descriptor.cAlphaBits = bits(format.alphaBits);
    // Laid out as the platform's 32-bit words: blue lowest, alpha highest.
    descriptor.cBlueShift = 0;
    // Each shift is the sum of the widths below it, so the order of these lines matters. With 8
    // bits each, green starts at 8, red at 16 and alpha at 24; with 5-6-5, green starts at 5 and
    // red at 11.
    descriptor.cGreenShift = descriptor.cBlueBits;
    descriptor.cRedShift = bits(descriptor.cGreenShift + descriptor.cGreenBits);
    // Without alpha bits the shift stays 0 instead of pointing just past red.
    descriptor.cAlphaShift = format.alphaBits ? bits(descriptor.cRedShift + descriptor.cRedBits) : 0;
    descriptor.cAccumBits = bits(format.accumBits());
    descriptor.cAccumRedBits = bits(format.accumRedBits);
    descriptor.cAccumGreenBits = bits(format.accumGreenBits);
    descriptor.cAccumBlueBits = bits(format.accumBlueBits);
    descriptor.cAccumAlphaBits = bits(format.accumAlphaBits);
    descriptor.cDepthBits = bits(format.depthBits);
    descriptor.cStencilBits = bits(format.stencilBits);
    descriptor.cAuxBuffers = bits(format.auxBuffers);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

// Only formats with the requested surface and pixel type count. Other buffering than asked for
// is taken only when no format has it; multisampled, software and transparent formats only when
// nothing else fits; being short of a size weighs far more than exceeding it.
int nearestFormat(const std::vector<PixelFormat>& formats, const PIXELFORMATDESCRIPTOR& wanted)
{
    // When 24 bits are wanted, 32 cost 8 but 16 cost 8000.
    const auto distance = [](int have, int want) { return have < want ? (want - have) * 1000 : have - want; };
    const bool wantsDouble = wanted.dwFlags & PFD_DOUBLEBUFFER;
    const bool wantsStereo = wanted.dwFlags & PFD_STEREO;
    const bool wantsRgba = wanted.iPixelType == PFD_TYPE_RGBA;
    // Format numbers start at 1, which leaves 0 free to mean that no format passed the filters.
    int best = 0;
    // The descriptor's counts are bytes, so six shortfalls add at most 1,530,000. With every
    // penalty below the sum stays near 213 million, well inside a 32-bit long, and the first
    // candidate always beats this start value.
    long bestScore = LONG_MAX;
    for (std::size_t index = 0; index < formats.size(); ++index) {
        const PixelFormat& have = formats[index];
        // A descriptor without the flag does not exclude window formats; it merely stops requiring
        // them.
        if ((wanted.dwFlags & PFD_DRAW_TO_WINDOW) && !have.drawToWindow)
            continue;
        if (have.rgba != wantsRgba)
            continue;
        long score = 0;
        // A mismatch is a penalty, not a rejection, so a single-buffered format can still answer a
        // double-buffered request. The don't-care flag removes the penalty in both directions.
        if (!(wanted.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) && have.doubleBuffer != wantsDouble)
            score += 100000000;
        // Weighs the same as wrong buffering: a format wrong in only one of the two ties with one
        // wrong only in the other, and the smaller terms decide.
        if (!(wanted.dwFlags & PFD_STEREO_DONTCARE) && have.stereo != wantsStereo)
            score += 100000000;
        // A flat charge, because the descriptor has no field to ask for samples: 2 and 16 samples
        // cost the same.
        if (have.samples > 0)
            score += 10000000;
        // Generic acceleration and none are charged alike here, unlike in rank.
        if (have.acceleration != Acceleration::full)
            score += 1000000;
        if (have.transparent)
            score += 100000;
        score += distance(have.colorBits(), wanted.cColorBits) + distance(have.alphaBits, wanted.cAlphaBits);
        // Without the flag, a wanted depth of 0 still counts: a 24-bit depth buffer then costs 24.
        if (!(wanted.dwFlags & PFD_DEPTH_DONTCARE))
            score += distance(have.depthBits, wanted.cDepthBits);
        // Unrequested buffers cost their size, so with otherwise equal scores a format without
        // stencil beats one with 8 stencil bits.
        score += distance(have.stencilBits, wanted.cStencilBits) + distance(have.accumBits(), wanted.cAccumBits) +
                 distance(have.auxBuffers, wanted.cAuxBuffers);
        // Strictly less, so the format listed first by the driver wins a tie.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(index) + 1;
        }
    }
    return best;
}

bool formatsMeeting(const std::vector<PixelFormat>& formats, const int* intAttributes, const FLOAT* floatAttributes,
                    std::vector<int>& chosen)
{
    // Cleared before reading, so a failed call leaves an empty list and not the caller's earlier
    // contents.
    chosen.clear();
    FormatRequest request;
    // Names and values alternate until a zero name; a value of zero does not end the list.
    for (const int* pair = intAttributes; pair && pair[0]; pair += 2)
        if (!read(request, pair[0], pair[1]))
            return false;
    // Read into the same request after the integers, so a name given in both lists takes its value
    // from here. The cast drops fractions: 24.5 becomes 24.
    for (const FLOAT* pair = floatAttributes; pair && pair[0] != 0; pair += 2)
        if (!read(request, static_cast<int>(pair[0]), static_cast<int>(pair[1])))
            return false;
    // True with nothing chosen: the list was understood, but no format can meet it.
    if (!request.satisfiable)
        return true;
    for (std::size_t index = 0; index < formats.size(); ++index)
        if (meets(formats[index], request))
            chosen.push_back(static_cast<int>(index) + 1);
    // Equal formats keep the driver's order: the format number breaks the tie.
    std::sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        // Subtracting 1 turns a format number back into its index. The numbers are distinct, so no
        // two entries compare equal and the result does not depend on std::sort being stable.
        return std::make_pair(rank(formats[static_cast<std::size_t>(a - 1)]), a) <
               std::make_pair(rank(formats[static_cast<std::size_t>(b - 1)]), b);
    });
    return true;
}

}  // namespace platform
