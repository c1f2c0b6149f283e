// WGL_ARB_create_context: context creation from an attribute list.
#include "opengl/WGL_ARB_create_context.h"

namespace {

// wglCreateContextAttribsARB can only be found while some context is current.
HGLRC createUnderTemporaryContext(HDC hdc, const int* attribs)
{
    const HGLRC temporary = wglCreateContext(hdc);
    if (temporary == nullptr)
        return nullptr;
    if (!wglMakeCurrent(hdc, temporary)) {
        wglDeleteContext(temporary);
        return nullptr;
    }
    // Must come before the temporary context is released, since the entry point is looked up
    // through it.
    const HGLRC context = wglCreateContextAttribsARB(hdc, nullptr, attribs);
    // Leaves the thread with no current context, as on entry, so a retry with another attribute
    // list takes this same path.
    wglMakeCurrent(hdc, nullptr);
    wglDeleteContext(temporary);
    return context;
}

HGLRC createUnderCurrentContext(HDC hdc, HGLRC current, const int* attribs)
{
    // The current context may be bound to another device context, so it is moved to hdc first; it
    // belongs to the caller and is not deleted here.
    if (!wglMakeCurrent(hdc, current))
        return nullptr;
    return wglCreateContextAttribsARB(hdc, nullptr, attribs);
}

}  // namespace

HGLRC createContextWithAttribs(HDC hdc, const int* attribs)
{
    const HGLRC current = wglGetCurrentContext();
    return current == nullptr ? createUnderTemporaryContext(hdc, attribs)
                              : createUnderCurrentContext(hdc, current, attribs);
}
