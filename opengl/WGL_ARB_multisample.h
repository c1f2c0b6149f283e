/// \file
/// WGL_ARB_multisample: the wglChoosePixelFormatARB wrapper and the choice of a multisampled
/// (MSAA) or coverage-sampled (CSAA) pixel format, asked of the driver on a dummy GL window.
#pragma once

#include "opengl/gl.h"

/// \cond
// The extension's constants, with the Khronos registry's values.
#ifndef WGL_DRAW_TO_WINDOW_ARB
#define WGL_DRAW_TO_WINDOW_ARB 0x2001
#endif
#ifndef WGL_ACCELERATION_ARB
#define WGL_ACCELERATION_ARB 0x2003
#endif
#ifndef WGL_DOUBLE_BUFFER_ARB
#define WGL_DOUBLE_BUFFER_ARB 0x2011
#endif
#ifndef WGL_COLOR_BITS_ARB
#define WGL_COLOR_BITS_ARB 0x2014
#endif
#ifndef WGL_ALPHA_BITS_ARB
#define WGL_ALPHA_BITS_ARB 0x201B
#endif
#ifndef WGL_DEPTH_BITS_ARB
#define WGL_DEPTH_BITS_ARB 0x2022
#endif
#ifndef WGL_STENCIL_BITS_ARB
#define WGL_STENCIL_BITS_ARB 0x2023
#endif
#ifndef WGL_FULL_ACCELERATION_ARB
#define WGL_FULL_ACCELERATION_ARB 0x2027
#endif
#ifndef WGL_SAMPLE_BUFFERS_ARB
#define WGL_SAMPLE_BUFFERS_ARB 0x2041
#endif
#ifndef WGL_SAMPLES_ARB
#define WGL_SAMPLES_ARB 0x2042
#endif
#ifndef WGL_COVERAGE_SAMPLES_NV
#define WGL_COVERAGE_SAMPLES_NV 0x2042
#endif
#ifndef WGL_COLOR_SAMPLES_NV
#define WGL_COLOR_SAMPLES_NV 0x20B9
#endif
/// \endcond

/// wglChoosePixelFormatARB, found on first use; a driver without it trips the assertion of WGL_ARB_multisample.
GL_ENTRY_POINT(BOOL, wgl, ChoosePixelFormatARB,
               (HDC hdc, const int* piAttribIList, const FLOAT* pfAttribFList, UINT nMaxFormats, int* piFormats,
                UINT* nNumFormats),
               (hdc, piAttribIList, pfAttribFList, nMaxFormats, piFormats, nNumFormats), "WGL_ARB_multisample")

/// Sets *pixelFormat to the index of the strongest multisampled pixel format the driver
/// accepts; 0 when there is none. On drivers with coverage sampling only CSAA modes are tried.
/// Leaves no context current.
void chooseBestMultisamplePixelFormat(int* pixelFormat);
/// Sets *pixelFormat to the index of a pixel format with the requested sample count, as
/// chooseBestMultisamplePixelFormat() chooses; 0 when there is none.
void chooseMultisamplePixelFormat(int samples, int* pixelFormat);
