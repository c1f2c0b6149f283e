// The host's GLX and OpenGL 1.1 entry points, loaded from libGL.so.1 at run time. Loading it
// with dlopen keeps libGL's exported gl* names away from the stand-in's own glClear & co.,
// which the program links; GLX's headers are not used for the same reason.
#pragma once

#include "platform/driver/gl_driver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::x11::glx {

using FBConfig = struct FBConfigRecord*;
using Context = struct ContextRecord*;
using Drawable = XID;
using Procedure = void (*)();
using CreateContextAttribsFunction = Context (*)(Display*, FBConfig, Context, Bool, const int*);
using SwapIntervalExtFunction = void (*)(Display*, Drawable, int);
using SwapIntervalMesaFunction = int (*)(unsigned int);

// Attribute names and values, as the GLX headers number them.
constexpr int bufferSize = 2;
constexpr int doubleBuffer = 5;
constexpr int stereo = 6;
constexpr int auxBuffers = 7;
constexpr int redSize = 8;
constexpr int greenSize = 9;
constexpr int blueSize = 10;
constexpr int alphaSize = 11;
constexpr int depthSize = 12;
constexpr int stencilSize = 13;
constexpr int accumRedSize = 14;
constexpr int accumGreenSize = 15;
constexpr int accumBlueSize = 16;
constexpr int accumAlphaSize = 17;
constexpr int configCaveat = 0x20;
constexpr int none = 0x8000;
constexpr int slowConfig = 0x8001;
constexpr int drawableType = 0x8010;
constexpr int windowBit = 0x1;
constexpr int renderType = 0x8011;
constexpr int rgbaBit = 0x1;
constexpr int colorIndexBit = 0x2;
constexpr int xRenderable = 0x8012;
constexpr int fbconfigId = 0x8013;
constexpr int visualId = 0x800B;
constexpr int rgbaType = 0x8014;
constexpr int sampleBuffers = 100000;
constexpr int samples = 100001;
// GLX_ARB_create_context and its profile and robustness additions.
constexpr int contextMajorVersion = 0x2091;
constexpr int contextMinorVersion = 0x2092;
constexpr int contextFlags = 0x2094;
constexpr int contextProfileMask = 0x9126;
constexpr int contextResetNotificationStrategy = 0x8256;

#define PLATFORM_GLX_FUNCTIONS(X)                                             \
    X(const char*, glXQueryExtensionsString, (Display*, int))                 \
    X(FBConfig*, glXGetFBConfigs, (Display*, int, int*))                      \
    X(int, glXGetFBConfigAttrib, (Display*, FBConfig, int, int*))             \
    X(XVisualInfo*, glXGetVisualFromFBConfig, (Display*, FBConfig))           \
    X(Context, glXCreateNewContext, (Display*, FBConfig, int, Context, Bool)) \
    X(Bool, glXMakeCurrent, (Display*, Drawable, Context))                    \
    X(void, glXDestroyContext, (Display*, Context))                           \
    X(void, glXSwapBuffers, (Display*, Drawable))                             \
    X(Procedure, glXGetProcAddressARB, (const unsigned char*))

struct Library {
#define PLATFORM_GLX_POINTER(result, name, params) result(*name) params = nullptr;
    PLATFORM_GLX_FUNCTIONS(PLATFORM_GLX_POINTER)
#undef PLATFORM_GLX_POINTER
    Gl11Table gl11;
};

// The loaded library; a host without libGL ends the process with one diagnostic line.
const Library& library();

}  // namespace platform::x11::glx
