// The host's EGL and OpenGL 1.1 entry points, loaded at run time: EGL from libEGL.so.1, the GL
// functions through eglGetProcAddress (or libOpenGL.so.0 where EGL answers only extensions).
// Loading them keeps the host's gl* names away from the stand-in's own, which the program links.
#pragma once

#include "platform/driver/gl_driver.h"

#define EGL_NO_X11
#define EGL_EGL_PROTOTYPES 0
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace platform::wayland::egl {

#define PLATFORM_EGL_FUNCTIONS(X)                                                                      \
    X(EGLDisplay, eglGetDisplay, (EGLNativeDisplayType))                                               \
    X(EGLBoolean, eglInitialize, (EGLDisplay, EGLint*, EGLint*))                                       \
    X(const char*, eglQueryString, (EGLDisplay, EGLint))                                               \
    X(EGLBoolean, eglGetConfigs, (EGLDisplay, EGLConfig*, EGLint, EGLint*))                            \
    X(EGLBoolean, eglGetConfigAttrib, (EGLDisplay, EGLConfig, EGLint, EGLint*))                        \
    X(EGLSurface, eglCreateWindowSurface, (EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*)) \
    X(EGLBoolean, eglDestroySurface, (EGLDisplay, EGLSurface))                                         \
    X(EGLContext, eglCreateContext, (EGLDisplay, EGLConfig, EGLContext, const EGLint*))                \
    X(EGLBoolean, eglDestroyContext, (EGLDisplay, EGLContext))                                         \
    X(EGLBoolean, eglMakeCurrent, (EGLDisplay, EGLSurface, EGLSurface, EGLContext))                    \
    X(EGLBoolean, eglSwapBuffers, (EGLDisplay, EGLSurface))                                            \
    X(EGLBoolean, eglSwapInterval, (EGLDisplay, EGLint))                                               \
    X(EGLBoolean, eglBindAPI, (EGLenum))                                                               \
    X(EGLint, eglGetError, ())                                                                         \
    X(__eglMustCastToProperFunctionPointerType, eglGetProcAddress, (const char*))

struct Library {
#define PLATFORM_EGL_POINTER(result, name, params) result(*name) params = nullptr;
    PLATFORM_EGL_FUNCTIONS(PLATFORM_EGL_POINTER)
#undef PLATFORM_EGL_POINTER
    Gl11Table gl11;
    bool loaded = false;
};

// The loaded library; loaded false (with one diagnostic line) when the host has no usable EGL.
const Library& library();

}  // namespace platform::wayland::egl
