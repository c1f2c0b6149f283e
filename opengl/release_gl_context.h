/// \file
/// Releasing a window's rendering and device contexts, as the application window's
/// teardown and the dummy GL windows' destruction both do.
#pragma once

#include "win32.h"

/// Leaves no context current, deletes the context and releases the device context, for
/// whichever of the two exist, and forgets both.
inline void releaseGLContext(HWND window, HDC& deviceContext, HGLRC& renderingContext)
{
    if (deviceContext == nullptr)
        return;
    if (renderingContext != nullptr) {
        wglMakeCurrent(deviceContext, nullptr);
        wglDeleteContext(renderingContext);
        renderingContext = nullptr;
    }
    ReleaseDC(window, deviceContext);
    deviceContext = nullptr;
}
