// The WGL attribute names and values of the extensions that the model implements
// (WGL_ARB_pixel_format, WGL_ARB_multisample, WGL_NV_multisample_coverage,
// WGL_ARB_create_context and its profile and robustness additions), and the extension
// names that offer the model's WGL functions. Listed once, for the model and for tests; with
// the extension string that a driver builds from its host's names.
#pragma once

#include <cstddef>
#include <string>

namespace platform::wgl {

// --- wglChoosePixelFormatARB attributes ----------------------------------------------------
constexpr int drawToWindow = 0x2001;
constexpr int drawToBitmap = 0x2002;
constexpr int acceleration = 0x2003;
constexpr int supportGdi = 0x200F;
constexpr int supportOpenGL = 0x2010;
constexpr int doubleBuffer = 0x2011;
constexpr int stereo = 0x2012;
constexpr int pixelType = 0x2013;
constexpr int colorBits = 0x2014;
constexpr int redBits = 0x2015;
constexpr int greenBits = 0x2017;
constexpr int blueBits = 0x2019;
constexpr int alphaBits = 0x201B;
constexpr int accumBits = 0x201D;
constexpr int accumRedBits = 0x201E;
constexpr int accumGreenBits = 0x201F;
constexpr int accumBlueBits = 0x2020;
constexpr int accumAlphaBits = 0x2021;
constexpr int depthBits = 0x2022;
constexpr int stencilBits = 0x2023;
constexpr int auxBuffers = 0x2024;
constexpr int sampleBuffers = 0x2041;
constexpr int samples = 0x2042;
constexpr int coverageSamplesNV = samples;  // the same attribute: with coverage sampling, the coverage samples
constexpr int colorSamplesNV = 0x20B9;

// Values of acceleration and pixelType.
constexpr int noAcceleration = 0x2025;
constexpr int genericAcceleration = 0x2026;
constexpr int fullAcceleration = 0x2027;
constexpr int typeRgba = 0x202B;
constexpr int typeColorIndex = 0x202C;

// --- wglCreateContextAttribsARB attributes ---------------------------------------------------
constexpr int contextMajorVersion = 0x2091;
constexpr int contextMinorVersion = 0x2092;
constexpr int contextLayerPlane = 0x2093;
constexpr int contextFlags = 0x2094;
constexpr int contextProfileMask = 0x9126;
constexpr int contextResetNotificationStrategy = 0x8256;

// Bits of contextFlags and contextProfileMask.
constexpr int contextDebugBit = 0x1;
constexpr int contextForwardCompatibleBit = 0x2;
constexpr int contextRobustAccessBit = 0x4;
constexpr int contextCoreProfileBit = 0x1;
constexpr int contextCompatibilityProfileBit = 0x2;

// --- extension names -------------------------------------------------------------------------
constexpr const char* extensionsStringExtension = "WGL_ARB_extensions_string";
constexpr const char* pixelFormatExtension = "WGL_ARB_pixel_format";
constexpr const char* createContextExtension = "WGL_ARB_create_context";
constexpr const char* swapControlExtension = "WGL_EXT_swap_control";

// --- the driver's extension string ----------------------------------------------------------
// Whether the space-separated list (null: empty) holds this name, whole.
bool listHas(const char* list, const char* name);

// A WGL extension and the host's extension that brings what it needs (null: always offered).
struct ExtensionTwin {
    const char* host;
    const char* wgl;
};

// The WGL names, space-separated in the table's order, whose twins the host's list holds.
std::string extensionString(const ExtensionTwin* twins, std::size_t count, const char* hostList);
template <std::size_t count>
std::string extensionString(const ExtensionTwin (&twins)[count], const char* hostList)
{
    return extensionString(twins, count, hostList);
}

}  // namespace platform::wgl
