// The Win32, WGL, OpenGL 1.1 and GDI+ names that the system calls. On Windows these
// are the platform's own headers; elsewhere, the declarations of our stand-in.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <GL/gl.h>
#include <objidl.h>
#include <gdiplus.h>
#else
#include "win32/types.h"
#include "win32/kernel32.h"
#include "win32/user32.h"
#include "win32/gdi32.h"
#include "win32/opengl32.h"
#include "win32/gdiplus.h"
#endif
