// Pixel formats of the sim driver: DescribePixelFormat, ChoosePixelFormat, SetPixelFormat,
// wglChoosePixelFormatARB (integer attributes only) and SwapBuffers, over the formats of
// the personality.
#include "fake_gl.h"

#include "sim/journal.h"

#include <string>

namespace sim {

namespace {

using fake::world;

const PixelFormat* formatAt(int format) {
    const auto& formats = world().personality.pixelFormats;
    if (format < 1 || format > static_cast<int>(formats.size())) return nullptr;
    return &formats[static_cast<std::size_t>(format - 1)];
}

bool hasFlags(const PIXELFORMATDESCRIPTOR& descriptor, DWORD flags) { return (descriptor.dwFlags & flags) == flags; }

// What ChoosePixelFormat insists on: the requested surface, buffering and pixel type.
bool offersSurface(const PixelFormat& format, const PIXELFORMATDESCRIPTOR& wanted) {
    const DWORD required = wanted.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL);
    if (!hasFlags(format.descriptor, required) || format.descriptor.iPixelType != wanted.iPixelType) return false;
    if ((wanted.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) == 0 && (wanted.dwFlags & PFD_DOUBLEBUFFER) != 0 &&
        !hasFlags(format.descriptor, PFD_DOUBLEBUFFER)) {
        return false;
    }
    return format.samples == 0;  // the platform's matcher never picks a multisampled format
}

bool offersDepths(const PIXELFORMATDESCRIPTOR& has, const PIXELFORMATDESCRIPTOR& wanted) {
    return has.cColorBits >= wanted.cColorBits && has.cAlphaBits >= wanted.cAlphaBits &&
           has.cStencilBits >= wanted.cStencilBits &&
           ((wanted.dwFlags & PFD_DEPTH_DONTCARE) != 0 || has.cDepthBits >= wanted.cDepthBits);
}

// One integer attribute of wglChoosePixelFormatARB; false when the driver does not know it.
bool attributeMatches(const PixelFormat& format, int name, int value, bool& known) {
    const PIXELFORMATDESCRIPTOR& d = format.descriptor;
    known = true;
    switch (name) {
        case 0x2001: return hasFlags(d, PFD_DRAW_TO_WINDOW) == (value != 0);  // WGL_DRAW_TO_WINDOW_ARB
        case 0x2003:  // WGL_ACCELERATION_ARB: full (0x2027), generic (0x2026), none (0x2025)
            return format.accelerated ? value == 0x2027 : value == 0x2025;
        case 0x2010: return hasFlags(d, PFD_SUPPORT_OPENGL) == (value != 0);  // WGL_SUPPORT_OPENGL_ARB
        case 0x2011: return hasFlags(d, PFD_DOUBLEBUFFER) == (value != 0);    // WGL_DOUBLE_BUFFER_ARB
        case 0x2013: return value == 0x202B && d.iPixelType == PFD_TYPE_RGBA;  // WGL_PIXEL_TYPE_ARB
        case 0x2014: return d.cColorBits >= value;                            // WGL_COLOR_BITS_ARB
        case 0x201B: return d.cAlphaBits >= value;                            // WGL_ALPHA_BITS_ARB
        case 0x2022: return d.cDepthBits >= value;                            // WGL_DEPTH_BITS_ARB
        case 0x2023: return d.cStencilBits >= value;                          // WGL_STENCIL_BITS_ARB
        case 0x2041: return (format.samples > 0) == (value != 0);             // WGL_SAMPLE_BUFFERS_ARB
        case 0x2042: return format.samples == value;       // WGL_SAMPLES_ARB = WGL_COVERAGE_SAMPLES_NV
        case 0x20B9: return format.colorSamples == value;  // WGL_COLOR_SAMPLES_NV
        default: known = false; return false;
    }
}

int attributeValue(const std::vector<int>& list, int name) {
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        if (list[i] == name) return list[i + 1];
    }
    return -1;
}

std::string describeQuery(const std::vector<int>& list) {
    const int colorSamples = attributeValue(list, 0x20B9);
    const int samples = attributeValue(list, 0x2042);
    if (colorSamples >= 0) return "color=" + std::to_string(colorSamples) + " coverage=" + std::to_string(samples);
    if (samples >= 0) return "samples=" + std::to_string(samples);
    return {};
}

}  // namespace

int SimGl::pixelFormatCount() { return static_cast<int>(world().personality.pixelFormats.size()); }

bool SimGl::describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor) {
    const PixelFormat* described = formatAt(format);
    if (described == nullptr) return false;
    descriptor = described->descriptor;
    return true;
}

int SimGl::choosePixelFormat(HWND, const PIXELFORMATDESCRIPTOR& descriptor) {
    int fallback = 0;
    for (int format = 1; format <= pixelFormatCount(); ++format) {
        const PixelFormat& candidate = *formatAt(format);
        if (!offersSurface(candidate, descriptor)) continue;
        if (offersDepths(candidate.descriptor, descriptor)) return format;
        if (fallback == 0) fallback = format;
    }
    return fallback;
}

bool SimGl::setPixelFormat(HWND window, int format) {
    if (formatAt(format) == nullptr) return false;
    world().windowFormats[window] = format;
    return true;
}

BOOL SimGl::choosePixelFormatARB(HWND, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                                 int* formats, UINT* formatCount) {
    std::vector<int> list;
    for (const int* attribute = intAttributes; attribute != nullptr; attribute += 2) {
        list.push_back(attribute[0]);
        if (attribute[0] == 0) break;
        list.push_back(attribute[1]);
    }
    world().state.pixelFormatQueries.push_back(list);
    if (journal().enabled()) journal().record("wglChoosePixelFormatARB", describeQuery(list));

    // No floating-point attribute is known to this driver.
    if (formatCount == nullptr || (floatAttributes != nullptr && floatAttributes[0] != 0)) return FALSE;
    UINT found = 0;
    for (int format = 1; format <= pixelFormatCount(); ++format) {
        bool matches = true;
        for (std::size_t i = 0; matches && i + 1 < list.size(); i += 2) {
            bool known = false;
            matches = attributeMatches(*formatAt(format), list[i], list[i + 1], known);
            if (!known) return FALSE;
        }
        if (matches && found < maxFormats) formats[found++] = format;
    }
    if (world().personality.choosePixelFormatARBCountsZero) {
        if (maxFormats > 0) formats[0] = found > 0 ? formats[0] : 1;
        found = 0;
    }
    *formatCount = found;
    return TRUE;
}

bool SimGl::swapBuffers(HWND window) {
    if (world().windowFormats.count(window) == 0) return false;
    ++world().state.swapCount;
    return true;
}

}  // namespace sim
