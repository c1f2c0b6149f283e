// The stand-in's own one-line diagnostics, for the model and every driver, listed once:
// X(layer, name, text). A diagnostic prints "platform: <layer>: <text>", then a space and the
// detail when there is one. They report the stand-in's own problems (no display, a host call
// refused), never the system's failures: those are reported as the platform reports them.
#pragma once

#include <string>

#define PLATFORM_DIAGNOSTICS(X)                                                                          \
    X(model, screenDCNotProvided, "GetDC of the screen is not provided")                                 \
    X(model, lockFormatNotProvided, "GdipBitmapLockBits gives PixelFormat32bppARGB only")                \
    X(model, lockedStrideTooShort, "the driver's locked stride is shorter than a row; using")            \
    X(host, cannotLoadHostLibrary, "cannot load")                                                        \
    X(host, hostLibraryLacksFunction, "a host library lacks")                                            \
    X(x11, cannotOpenDisplay, "cannot open X display")                                                   \
    X(x11, xError, "X error:")                                                                           \
    X(x11, cannotLoadLibGL, "cannot load libGL.so.1:")                                                   \
    X(x11, libGLLacksFunction, "libGL.so.1 lacks")                                                       \
    X(x11, legacyContextRefused, "glXMakeCurrent refused a legacy context on its own window's FBConfig") \
    X(wayland, compositorGone, "the compositor went away:")                                              \
    X(wayland, compositorRefused, "the compositor ended the connection over a protocol error:")          \
    X(wayland, cannotLoadLibEGL, "cannot load libEGL.so.1:")                                             \
    X(wayland, libEGLLacksFunction, "libEGL.so.1 lacks")                                                 \
    X(wayland, eglDoesNotStart, "EGL does not start on the compositor's display")                        \
    X(wayland, eglOffersNoOpenGL, "EGL offers no desktop OpenGL")                                        \
    X(wayland, eglOffersNoConfig, "EGL offers no config that draws OpenGL")                              \
    X(wayland, eglContextRefused, "eglMakeCurrent refused a legacy context on its window's config")      \
    X(wayland, cannotLoadLibdecor, "cannot load libdecor-0.so.0, which decorates windows here:")         \
    X(wayland, libdecorLacksFunction, "libdecor-0.so.0 lacks")                                           \
    X(wayland, libdecorError, "libdecor:")                                                               \
    X(wayland, cannotLoadTextLibrary, "the message box cannot load Pango and Cairo:")                    \
    X(wayland, textLibraryLacksFunction, "the message box's Pango and Cairo lack")                       \
    X(wayland, windowNotConfigured, "the compositor did not configure the window")                       \
    X(wayland, noClientDecorations, "the compositor leaves the decorations to the client, but")          \
    X(wayland, keymapDoesNotCompile, "the compositor's keymap does not compile")                         \
    X(wayland, keymapReplacedByUs, "the compositor's keymap does not compile; keys as on the US layout") \
    X(choice, forcedDriverCannotStart, "LUMAREL_PLATFORM=wayland, but")                                  \
    X(choice, unknownDriver, "LUMAREL_PLATFORM names no driver (wayland or x11):")

namespace platform {

#define PLATFORM_DIAGNOSTIC_ENUMERATOR(layer, name, text) name,
enum class Diagnostic { PLATFORM_DIAGNOSTICS(PLATFORM_DIAGNOSTIC_ENUMERATOR) };
#undef PLATFORM_DIAGNOSTIC_ENUMERATOR

// The line that diagnostic() prints, without its newline.
std::string diagnosticLine(Diagnostic which, const std::string& detail = {});

// Prints the diagnostic's line on stderr.
void diagnostic(Diagnostic which, const std::string& detail = {});

}  // namespace platform
