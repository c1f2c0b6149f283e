/// \file
/// WGL_ARB_create_context: the wglCreateContextAttribsARB wrapper and context creation from
/// an attribute list, with a temporary legacy context when none is current.
#pragma once

#include "opengl/gl.h"

/// \cond
// The extension's constants, with the Khronos registry's values.
#ifndef WGL_CONTEXT_MAJOR_VERSION_ARB
#define WGL_CONTEXT_MAJOR_VERSION_ARB 0x2091
#endif
#ifndef WGL_CONTEXT_MINOR_VERSION_ARB
#define WGL_CONTEXT_MINOR_VERSION_ARB 0x2092
#endif
#ifndef WGL_CONTEXT_FLAGS_ARB
#define WGL_CONTEXT_FLAGS_ARB 0x2094
#endif
#ifndef WGL_CONTEXT_PROFILE_MASK_ARB
#define WGL_CONTEXT_PROFILE_MASK_ARB 0x9126
#endif
#ifndef WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB
#define WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB 0x0002
#endif
#ifndef WGL_CONTEXT_CORE_PROFILE_BIT_ARB
#define WGL_CONTEXT_CORE_PROFILE_BIT_ARB 0x0001
#endif
/// \endcond

/// wglCreateContextAttribsARB, found on first use; a driver without it trips the assertion of WGL_ARB_create_context.
GL_ENTRY_POINT(HGLRC, wgl, CreateContextAttribsARB, (HDC hDC, HGLRC hShareContext, const int* attribList),
               (hDC, hShareContext, attribList), "WGL_ARB_create_context")

/// A new context on hdc (whose pixel format is set) from the zero-terminated attribute list,
/// sharing no objects and not current; null on any failure. With no context current it
/// leaves none current; otherwise the current context stays current, now on hdc.
HGLRC createContextWithAttribs(HDC hdc, const int* attribs);
