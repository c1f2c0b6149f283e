/// \file
/// The loader gl: a wrapper for every OpenGL 3.3 core function that the platform library does
/// not export, with the function's own name and signature, resolved by wglGetProcAddress on
/// first use.
#pragma once

#include "win32.h"

// Every type, constant and function of the OpenGL 3.3 core profile, and the constants of
// GL_EXT_texture_filter_anisotropic, generated from Khronos' registry (gl.xml) at build time.
// The functions of OpenGL 1.0 and 1.1 are the platform library's, as on Windows; the stand-in
// exports some of them, and the loader wraps the others.
#include "opengl/gl_api.h"

namespace gl {

/// How a missing entry point is reported: the failed assertion's expression text, its source
/// ("gl", "WGL_ARB_create_context", "WGL_ARB_multisample"), a line and the wrapper's name.
/// The sources name no file, so the loader reports line 0.
using AssertionReport = void (*)(const char* expression, const char* source, unsigned line, const char* function);

/// The C library's own report of a failed assertion, made also when NDEBUG is set; it ends
/// the process.
void standardAssertionReport(const char* expression, const char* source, unsigned line, const char* function);

/// Replaces the report (tests observe it this way) and returns the one before.
AssertionReport setAssertionReport(AssertionReport report);

/// wglGetProcAddress(name), or null when the driver answers null or one of the small error
/// values (1, 2, 3, -1) that some drivers return for names they do not offer.
PROC findEntryPoint(const char* name);

/// findEntryPoint(name), reporting the failed assertion when it is null.
PROC lookUpEntryPoint(const char* name, const char* expression, const char* source);

/// An entry point as the function type it really has.
template <typename Pointer>
Pointer entryPointAs(PROC entryPoint)
{
    // Through void (*)(): the one function-pointer type that converts without a warning.
    return reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(entryPoint));
}

/// Keeps the address of a resolved pointer, so that forgetEntryPoints sets it back to null.
void keepForgetting(void* pointer, void (*forget)(void* pointer));

/// Sets the pointer of every entry point back to null, as the process starts: each wrapper looks
/// its function up again at its next call. For a process that starts the system over (tests).
void forgetEntryPoints();

/// Sets the pointer at that address, of that type, back to null.
template <typename Pointer>
void forget(void* pointer)
{
    *static_cast<Pointer*>(pointer) = nullptr;
}

/// Sets pointer to the entry point of that name, reporting the failed assertion when it is
/// missing; true when it was found.
template <typename Pointer>
bool resolveEntryPoint(Pointer& pointer, const char* name, const char* expression, const char* source)
{
    pointer = entryPointAs<Pointer>(lookUpEntryPoint(name, expression, source));
    if (pointer == nullptr)
        return false;
    keepForgetting(&pointer, forget<Pointer>);
    return true;
}

}  // namespace gl

/// One entry point: its process-wide pointer `pfn` + name, null until its wrapper first finds
/// the function (and again after gl::forgetEntryPoints), and the wrapper prefix + name. A
/// missing entry point is reported on every call and looked up again at the next; once the
/// report returns, the wrapper returns at once with a zero result.
#define GL_ENTRY_POINT(result, prefix, name, params, args, source)                                                 \
    inline result(APIENTRY* pfn##name) params = nullptr;                                                           \
    inline result prefix##name params                                                                              \
    {                                                                                                              \
        if (pfn##name == nullptr && !gl::resolveEntryPoint(pfn##name, #prefix #name, "pfn" #name " != 0", source)) \
            return static_cast<result>(0);                                                                         \
        return pfn##name args;                                                                                     \
    }

/// The wrapper gl + name of a GL function, reported missing from the source "gl".
///
/// A program may add the functions of any extension that the driver offers (isExtensionSupported
/// in opengl/extensions.h tells), one line each in this form after including this header, with
/// the parameters of the function's entry in the registry, and its constants with a `#define`; for
/// GL_ARB_clip_control:
/// \code
/// GL_FUNCTION(void, ClipControl, (GLenum origin, GLenum depth), (origin, depth))
/// #define GL_ZERO_TO_ONE 0x935F
/// \endcode
#define GL_FUNCTION(result, name, params, args) GL_ENTRY_POINT(result, gl, name, params, args, "gl")

GL_ENTRY_POINTS(GL_FUNCTION)
