// Pixel formats as neutral records that each driver enumerates; the model chooses among them.
#pragma once

#include "win32.h"

namespace platform {

enum class Acceleration { full, generic, none };  // none: a software renderer

struct PixelFormat {
    bool drawToWindow = true;
    bool doubleBuffer = true;
    bool stereo = false;
    bool rgba = true;  // false: colour index
    Acceleration acceleration = Acceleration::full;
    // The window system blends the window with what lies behind it by its alpha channel
    // (an X visual deeper than the screen's): the window shows through where alpha is 0.
    bool transparent = false;
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 0;
    int indexBits = 0;  // colour-index formats: the bits of an index
    int depthBits = 0, stencilBits = 0;
    int accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0, accumAlphaBits = 0;
    int auxBuffers = 0;
    int samples = 0;       // WGL_SAMPLES_ARB: 0 single-sampled; with coverage sampling, the coverage samples
    int colorSamples = 0;  // WGL_COLOR_SAMPLES_NV: equals samples unless coverage-sampled

    int colorBits() const { return rgba ? redBits + greenBits + blueBits : indexBits; }
    int accumBits() const { return accumRedBits + accumGreenBits + accumBlueBits + accumAlphaBits; }
};

}  // namespace platform
