// Pixel formats as the screen's GLX FBConfigs, numbered 1.. in glXGetFBConfigs order:
// DescribePixelFormat's descriptor from a config's attributes, ChoosePixelFormat's nearest
// match, and wglChoosePixelFormatARB's attributes as glXChooseFBConfig's.
#include "x11_driver.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace platform::x11 {
namespace {

// The WGL_ARB_pixel_format and WGL_ARB_multisample attribute numbers that have a GLX twin.
enum WglAttribute : int {
    drawToWindow = 0x2001,
    drawToBitmap = 0x2002,
    acceleration = 0x2003,
    supportGdi = 0x200F,
    supportOpenGL = 0x2010,
    doubleBuffer = 0x2011,
    stereo = 0x2012,
    pixelType = 0x2013,
    colorBits = 0x2014,
    redBits = 0x2015,
    greenBits = 0x2017,
    blueBits = 0x2019,
    alphaBits = 0x201B,
    accumBits = 0x201D,
    accumRedBits = 0x201E,
    accumGreenBits = 0x201F,
    accumBlueBits = 0x2020,
    accumAlphaBits = 0x2021,
    depthBits = 0x2022,
    stencilBits = 0x2023,
    auxBuffers = 0x2024,
    sampleBuffers = 0x2041,
    samples = 0x2042,  // also WGL_COVERAGE_SAMPLES_NV, which GLX lacks
    colorSamplesNV = 0x20B9,
};
constexpr int noAcceleration = 0x2025;
constexpr int genericAcceleration = 0x2026;
constexpr int fullAcceleration = 0x2027;
constexpr int typeRgba = 0x202B;
constexpr int typeColorIndex = 0x202C;

// A pair of attribute numbers whose value means the same on both sides and is passed on unchanged.
struct DirectAttribute {
    int wgl, glx;
};
constexpr DirectAttribute directAttributes[] = {
    {doubleBuffer, glx::doubleBuffer},     {stereo, glx::stereo},
    {redBits, glx::redSize},               {greenBits, glx::greenSize},
    {blueBits, glx::blueSize},             {alphaBits, glx::alphaSize},
    {accumRedBits, glx::accumRedSize},     {accumGreenBits, glx::accumGreenSize},
    {accumBlueBits, glx::accumBlueSize},   {accumAlphaBits, glx::accumAlphaSize},
    {depthBits, glx::depthSize},           {stencilBits, glx::stencilSize},
    {auxBuffers, glx::auxBuffers},         {sampleBuffers, glx::sampleBuffers},
    {samples, glx::samples},
};

// A WGL attribute list in GLX terms: what glXChooseFBConfig takes, and what it cannot say.
struct Query {
    // Name and value pairs in the order they were asked for; the closing None is added just before
    // the list is used.
    std::vector<int> glx;
    // Checked afterwards against the descriptor, because GLX's buffer size counts alpha and the
    // descriptor's colour bits for RGBA do not.
    int minimumColorBits = 0;
    // GLX has sizes for the single accumulation channels but none for their sum, so this too is
    // checked afterwards.
    int minimumAccumBits = 0;
    bool toWindow = false;
    // False when the request is understood but no config can meet it: the call then succeeds with
    // no formats.
    bool satisfiable = true;
    // False for an unknown attribute or value: the call then fails.
    bool valid = true;
};

// Adds one attribute to the query. The table is tried first, and the switch handles those that
// need a decision. The two flags are only ever cleared here, so one bad pair settles the outcome
// whatever follows it, while a repeated minimum replaces the earlier one.
void translate(Query& query, int name, int value) {
    for (const DirectAttribute& direct : directAttributes) {
        if (direct.wgl != name) continue;
        query.glx.insert(query.glx.end(), {direct.glx, value});
        return;
    }
    switch (name) {
    case drawToWindow:
        // Kept as well as passed to GLX, since the matches are later tested with drawsToWindow(),
        // which also wants a visual.
        query.toWindow = value != 0;
        if (query.toWindow) query.glx.insert(query.glx.end(), {glx::drawableType, glx::windowBit, glx::xRenderable, True});
        break;
    case acceleration:
        if (value == fullAcceleration)
            query.glx.insert(query.glx.end(), {glx::configCaveat, glx::none});
        else if (value == noAcceleration)
            query.glx.insert(query.glx.end(), {glx::configCaveat, glx::slowConfig});
        else if (value != genericAcceleration)
            query.valid = false;
        else
            query.satisfiable = false;  // no config is the platform's generic implementation
        break;
    case supportOpenGL:
        // Every config here is a GLX one, so asking for OpenGL support adds no condition and only
        // refusing it rules everything out.
        if (!value) query.satisfiable = false;
        break;
    case drawToBitmap:
    case supportGdi:
    case colorSamplesNV:
        // Asking for none of these is met by any config, so a value of 0 adds nothing to the
        // query.
        if (value) query.satisfiable = false;
        break;
    case pixelType:
        if (value == typeRgba || value == typeColorIndex)
            query.glx.insert(query.glx.end(), {glx::renderType, value == typeRgba ? glx::rgbaBit : glx::colorIndexBit});
        else
            query.valid = false;
        break;
    case colorBits: query.minimumColorBits = value; break;
    case accumBits: query.minimumAccumBits = value; break;
    default: query.valid = false; break;
    }
}

}  // namespace

// Loads the config list once and keeps it. A pixel format number is a position in this list plus
// one, so the order must not change while such numbers are in use.
const std::vector<glx::FBConfig>& X11Driver::configs() {
    if (configsLoaded_) return configs_;
    // Set before the query, so an empty answer is remembered too and not asked for again.
    configsLoaded_ = true;
    int count = 0;
    glx::FBConfig* list = glx::library().glXGetFBConfigs(display(), connection().screen(), &count);
    if (list) {
        // The handles are copied out; XFree then releases only the array that held them.
        configs_.assign(list, list + count);
        XFree(list);
    }
    return configs_;
}

int X11Driver::attribute(glx::FBConfig config, int name) {
    // An attribute that GLX does not fill in reads as 0.
    int value = 0;
    glx::library().glXGetFBConfigAttrib(display(), config, name, &value);
    return value;
}

// The window bit alone is not enough: an X window is created with a visual, so the config must
// have one.
bool X11Driver::drawsToWindow(glx::FBConfig config) {
    return (attribute(config, glx::drawableType) & glx::windowBit) && attribute(config, glx::visualId) != 0;
}

// Gives the 1-based format number of a config, or 0 when it is not in the list. Handles are
// compared first because that needs no GLX query; a config that came under another handle is then
// found by its FBConfig id.
int X11Driver::indexOf(glx::FBConfig config) {
    const auto& all = configs();
    const auto found = std::find(all.begin(), all.end(), config);
    if (found != all.end()) return static_cast<int>(found - all.begin()) + 1;
    const int id = attribute(config, glx::fbconfigId);
    for (std::size_t index = 0; index < all.size(); ++index)
        if (attribute(all[index], glx::fbconfigId) == id) return static_cast<int>(index) + 1;
    return 0;
}

int X11Driver::pixelFormatCount() { return static_cast<int>(configs().size()); }

// Depth of the config's X visual, 0 when it has none.
int X11Driver::visualDepth(glx::FBConfig config) {
    XVisualInfo wanted{};
    // The visual id is the only field filled in, matching the VisualIDMask used for the lookup.
    wanted.visualid = static_cast<VisualID>(attribute(config, glx::visualId));
    if (!wanted.visualid) return 0;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display(), VisualIDMask, &wanted, &count);
    const int depth = found && count > 0 ? found->depth : 0;
    if (found) XFree(found);
    return depth;
}

// Callers pass a number from 1 to pixelFormatCount(), as format - 1 indexes the config list
// directly. The descriptor is cleared first, so fields not set below are 0.
bool X11Driver::describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor) {
    const glx::FBConfig config = configs()[static_cast<std::size_t>(format - 1)];
    const auto bits = [&](int name) { return static_cast<BYTE>(attribute(config, name)); };
    descriptor = PIXELFORMATDESCRIPTOR{};
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_SUPPORT_OPENGL;
    if (drawsToWindow(config)) descriptor.dwFlags |= PFD_DRAW_TO_WINDOW;
    if (attribute(config, glx::doubleBuffer)) descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    if (attribute(config, glx::stereo)) descriptor.dwFlags |= PFD_STEREO;
    // NOTE: a slow config is a software one, what the platform calls its generic format.
    if (attribute(config, glx::configCaveat) == glx::slowConfig) descriptor.dwFlags |= PFD_GENERIC_FORMAT;
    const bool rgba = attribute(config, glx::renderType) & glx::rgbaBit;
    descriptor.iPixelType = rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    descriptor.cRedBits = bits(glx::redSize);
    descriptor.cGreenBits = bits(glx::greenSize);
    descriptor.cBlueBits = bits(glx::blueSize);
    descriptor.cAlphaBits = bits(glx::alphaSize);
    // Laid out as the platform's 32-bit words: blue lowest, alpha highest.
    descriptor.cBlueShift = 0;
    // With 8 bits in each channel, green starts at bit 8, red at 16 and alpha at 24.
    descriptor.cGreenShift = descriptor.cBlueBits;
    descriptor.cRedShift = static_cast<BYTE>(descriptor.cGreenShift + descriptor.cGreenBits);
    descriptor.cAlphaShift = descriptor.cAlphaBits ? static_cast<BYTE>(descriptor.cRedShift + descriptor.cRedBits) : 0;
    // Alpha is left out for RGBA: 8 bits in all four channels make 24 colour bits. A colour-index
    // config has no channels to add up, so its buffer size is used.
    descriptor.cColorBits = rgba ? static_cast<BYTE>(descriptor.cRedBits + descriptor.cGreenBits + descriptor.cBlueBits)
                                 : bits(glx::bufferSize);
    descriptor.cAccumRedBits = bits(glx::accumRedSize);
    descriptor.cAccumGreenBits = bits(glx::accumGreenSize);
    descriptor.cAccumBlueBits = bits(glx::accumBlueSize);
    descriptor.cAccumAlphaBits = bits(glx::accumAlphaSize);
    descriptor.cAccumBits = static_cast<BYTE>(descriptor.cAccumRedBits + descriptor.cAccumGreenBits +
                                              descriptor.cAccumBlueBits + descriptor.cAccumAlphaBits);
    descriptor.cDepthBits = bits(glx::depthSize);
    descriptor.cStencilBits = bits(glx::stencilSize);
    descriptor.cAuxBuffers = bits(glx::auxBuffers);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return true;
}

// Goes through every format, drops those that break a firm requirement and scores the rest by how
// far they are from the request. The lowest score wins; the result is 0 when no format passes the
// requirements.
int X11Driver::choosePixelFormat(HWND, const PIXELFORMATDESCRIPTOR& wanted) {
    const int defaultDepth = DefaultDepth(display(), connection().screen());
    // Short of what was asked weighs far more than beyond it; multisampling, software
    // configs and visuals of another depth than the screen's are taken only when nothing else fits.
    const auto distance = [](int have, int want) { return have < want ? (want - have) * 1000 : have - want; };
    int best = 0;
    long bestScore = LONG_MAX;
    for (int format = 1; format <= pixelFormatCount(); ++format) {
        PIXELFORMATDESCRIPTOR have;
        describePixelFormat(format, have);
        const glx::FBConfig config = configs()[static_cast<std::size_t>(format - 1)];
        if ((wanted.dwFlags & PFD_DRAW_TO_WINDOW) && !(have.dwFlags & PFD_DRAW_TO_WINDOW)) continue;
        if (have.iPixelType != wanted.iPixelType) continue;
        // Unless the caller does not care, this works both ways: a request without double
        // buffering also rejects double-buffered formats.
        if (!(wanted.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) &&
            (have.dwFlags & PFD_DOUBLEBUFFER) != (wanted.dwFlags & PFD_DOUBLEBUFFER))
            continue;
        if (!(wanted.dwFlags & PFD_STEREO_DONTCARE) && (have.dwFlags & PFD_STEREO) != (wanted.dwFlags & PFD_STEREO))
            continue;
        long score = 0;
        // The penalties add up. A software config with a visual of another depth starts at
        // 1100000, still well below the 10000000 of a multisampled one.
        if (attribute(config, glx::sampleBuffers)) score += 10000000;
        if (have.dwFlags & PFD_GENERIC_FORMAT) score += 1000000;
        if (visualDepth(config) != defaultDepth) score += 100000;
        // For 24 bits wanted, 16 costs 8000 and 32 costs only 8, so a larger format beats one that
        // falls short.
        score += distance(have.cColorBits, wanted.cColorBits) + distance(have.cAlphaBits, wanted.cAlphaBits);
        if (!(wanted.dwFlags & PFD_DEPTH_DONTCARE)) score += distance(have.cDepthBits, wanted.cDepthBits);
        score += distance(have.cStencilBits, wanted.cStencilBits) + distance(have.cAccumBits, wanted.cAccumBits) +
                 distance(have.cAuxBuffers, wanted.cAuxBuffers);
        // The comparison is strict, so among equal scores the format that comes first in GLX order
        // is kept.
        if (score < bestScore) {
            bestScore = score;
            best = format;
        }
    }
    return best;
}

BOOL X11Driver::choosePixelFormatARB(HWND, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                                     int* formats, UINT* formatCount) {
    *formatCount = 0;
    // Both attribute lists are gathered into one query, GLX picks and ranks the configs, and the
    // conditions it could not express are then applied to its answer.
    Query query;
    // Either list may be null, and each ends at an attribute number of 0.
    for (const int* pair = intAttributes; pair && pair[0]; pair += 2) translate(query, pair[0], pair[1]);
    // Float values lose their fraction: 24.0 is passed on as 24.
    for (const FLOAT* pair = floatAttributes; pair && pair[0] != 0; pair += 2)
        translate(query, static_cast<int>(pair[0]), static_cast<int>(pair[1]));
    // Tested before satisfiable, so an unknown attribute makes the call fail even when another one
    // already rules out every config.
    if (!query.valid) return FALSE;
    if (!query.satisfiable) return TRUE;
    query.glx.push_back(None);

    int count = 0;
    glx::FBConfig* chosen = glx::library().glXChooseFBConfig(display(), connection().screen(), query.glx.data(), &count);
    std::vector<glx::FBConfig> matches;
    for (int index = 0; index < count; ++index) {
        const glx::FBConfig config = chosen[index];
        PIXELFORMATDESCRIPTOR have;
        const int format = indexOf(config);
        if (!format || !describePixelFormat(format, have)) continue;
        // With a minimum of 24 colour bits, a config with 5, 6 and 5 bits adds up to 16 and is
        // dropped.
        if (have.cColorBits < query.minimumColorBits || have.cAccumBits < query.minimumAccumBits) continue;
        if (query.toWindow && !drawsToWindow(config)) continue;
        matches.push_back(config);
    }
    if (chosen) XFree(chosen);
    // GLX's ranking stands, but visuals of the screen's own depth come first: a 32-bit visual
    // would make the window see-through wherever the program leaves alpha at 0.
    const int defaultDepth = DefaultDepth(display(), connection().screen());
    // The partition has to be a stable one: it keeps GLX's order within both groups.
    std::stable_partition(matches.begin(), matches.end(),
                          [&](glx::FBConfig config) { return visualDepth(config) == defaultDepth; });
    for (const glx::FBConfig config : matches) {
        // The caller's array has room for maxFormats entries, so the count tells how many were
        // written, not how many matched.
        if (*formatCount >= maxFormats) break;
        // Cannot be 0 here, because configs without a number were dropped in the loop above.
        formats[(*formatCount)++] = indexOf(config);
    }
    return TRUE;
}

}  // namespace platform::x11
