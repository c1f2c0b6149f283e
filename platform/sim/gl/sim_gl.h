// The sim driver's OpenGL side: the personality's pixel formats, WGL contexts and the
// recording fake GL, behind the GL driver table. Tests script it through sim/gl.h.
#pragma once

#include "platform/driver/gl_driver.h"
#include "platform/driver/stand_in_functions.h"

namespace sim {

class SimGl final : public platform::GlDriver {
public:
    const std::vector<platform::PixelFormat>& pixelFormats() override;
    bool setPixelFormat(HWND window, int format) override;
    bool swapBuffers(HWND window) override;
    bool setSwapInterval(HWND window, int interval) override;

    platform::NativeContext createContext(HWND window) override;
    platform::NativeContext createContextAttribs(HWND window, platform::NativeContext share,
                                                 const platform::ContextRequest& request) override;
    bool makeCurrent(HWND window, platform::NativeContext context) override;
    bool deleteContext(platform::NativeContext context) override;

    const char* wglExtensions(HWND window) override;
    PROC procAddress(const char* name, PROC modelAnswer) override;
    const platform::Gl11Table& gl11() override;

    int liveContextCount();
    // Keeps the attribute list of a wglChoosePixelFormatARB or wglCreateContextAttribsARB
    // call (sim::glState()) and journals the call with it.
    void recordAttributeList(platform::StandIn function, const int* attributes);

    // Back to the default personality, no contexts, no pixel formats set, no GL objects.
    void reset();
};

SimGl& gl();

}  // namespace sim
