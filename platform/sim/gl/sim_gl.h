// The sim driver's OpenGL side: pixel formats, WGL contexts and the recording fake GL,
// behind the GL slots of the driver interface. Tests script it through sim/gl.h.
#pragma once

#include "../../model/driver.h"

namespace sim {

class SimGl {
public:
    // --- device contexts and pixel formats ---------------------------------------
    int pixelFormatCount();
    bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor);
    int choosePixelFormat(HWND window, const PIXELFORMATDESCRIPTOR& descriptor);
    bool setPixelFormat(HWND window, int format);
    BOOL choosePixelFormatARB(HWND window, const int* intAttributes, const FLOAT* floatAttributes,
                              UINT maxFormats, int* formats, UINT* formatCount);
    bool swapBuffers(HWND window);

    // --- GL contexts -----------------------------------------------------------------
    platform::NativeContext createContext(HWND window);
    platform::NativeContext createContextAttribs(HWND window, platform::NativeContext share, const int* attributes);
    bool makeCurrent(HWND window, platform::NativeContext context);
    bool deleteContext(platform::NativeContext context);
    int liveContextCount();
    const char* extensionsStringARB(HWND window);
    PROC procAddress(const char* name, PROC modelImplementation);
    const platform::Gl11Table& gl11();

    // The calls this side journals itself, with what they were given: every GL function
    // (name beginning "gl") and wglChoosePixelFormatARB and wglCreateContextAttribsARB.
    // The driver's interceptCall leaves these to it, so that each call is journaled once.
    static bool journalsCall(const char* function);

    // Back to the default personality, no contexts, no pixel formats set, no GL objects.
    void reset();
};

SimGl& gl();

}  // namespace sim
