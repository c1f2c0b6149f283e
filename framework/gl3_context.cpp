// GL3Application's OpenGL 3 context: pixel format, a 3.2, 3.1 or 3.0 forward-compatible
// context made current, the texture anisotropy limit, and the release of all of it.
#include "framework/gl3_application.h"

#include "opengl/WGL_ARB_create_context.h"
#include "opengl/WGL_ARB_multisample.h"
#include "opengl/extensions.h"
#include "opengl/gl.h"
#include "opengl/pixel_format_descriptor.h"
#include "opengl/release_gl_context.h"

#include <initializer_list>
#include <stdexcept>

namespace {

// clang-format off
const int gl32CoreAttributes[] = {
    WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
    WGL_CONTEXT_MINOR_VERSION_ARB, 2,
    WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
    WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
    0,
};
// clang-format on
// clang-format off
const int gl31Attributes[] = {
    WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
    WGL_CONTEXT_MINOR_VERSION_ARB, 1,
    WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
    0,
};
// clang-format on
// clang-format off
const int gl30Attributes[] = {
    WGL_CONTEXT_MAJOR_VERSION_ARB, 3,
    WGL_CONTEXT_MINOR_VERSION_ARB, 0,
    WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
    0,
};
// clang-format on

}  // namespace

void GL3Application::createGL3Context()
{
    hDC = GetDC(hWnd);
    if (hDC == nullptr)
        throw std::runtime_error("GetDC() failed.");

    PIXELFORMATDESCRIPTOR descriptor =
        openGLPixelFormatDescriptor(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExA(&version))
        throw std::runtime_error("GetVersionEx() failed.");
    if (version.dwMajorVersion >= 6)
        descriptor.dwFlags |= PFD_SUPPORT_COMPOSITION;

    int pixelFormat = 0;
    if (samples == 0)
        pixelFormat = ChoosePixelFormat(hDC, &descriptor);
    else if (samples == -1)
        chooseBestMultisamplePixelFormat(&pixelFormat);
    else
        chooseMultisamplePixelFormat(samples, &pixelFormat);
    if (pixelFormat == 0)
        pixelFormat = ChoosePixelFormat(hDC, &descriptor);
    if (!SetPixelFormat(hDC, pixelFormat, &descriptor))
        throw std::runtime_error("SetPixelFormat() failed.");

    if (!isExtensionSupported("WGL_ARB_create_context"))
        throw std::runtime_error("Required extension WGL_ARB_create_context is not supported.");
    const bool anisotropicFiltering = isExtensionSupported("GL_EXT_texture_filter_anisotropic");
    if (!anisotropicFiltering)
        maxAnisotropy = 1;

    for (const int* attributes : {gl32CoreAttributes, gl31Attributes, gl30Attributes}) {
        hRC = createContextWithAttribs(hDC, attributes);
        if (hRC != nullptr)
            break;
    }
    if (hRC == nullptr)
        throw std::runtime_error("wglCreateContextAttribsARB() failed for OpenGL 3 context.");
    if (!wglMakeCurrent(hDC, hRC))
        throw std::runtime_error("wglMakeCurrent() failed for OpenGL 3 context.");

    if (anisotropicFiltering)
        glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
}

void GL3Application::teardown()
{
    for (const std::shared_ptr<Texture2D>& texture : textures)
        glDeleteTextures(1, &texture->id);
    releaseGLContext(hWnd, hDC, hRC);
    // A run that failed, or a loop that a quit ended, leaves its window: the class cannot be
    // unregistered while a window has it, and a later run in this process would find it registered.
    if (IsWindow(hWnd)) {
        DestroyWindow(hWnd);
        // The quit that the window's end posts was meant for a main loop that no longer runs.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    UnregisterClassA(windowClass.lpszClassName, hInstance);
}
