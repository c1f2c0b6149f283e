/// \file
/// The pixel-format descriptor that the application window and the dummy GL windows ask
/// for: RGBA, 24 colour bits, 16 depth bits, the main plane; only the flags differ.
#pragma once

#include "win32.h"

/// The descriptor with those flags (PFD_DRAW_TO_WINDOW, PFD_SUPPORT_OPENGL, ...).
inline PIXELFORMATDESCRIPTOR openGLPixelFormatDescriptor(DWORD flags)
{
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = flags;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}
