// The GL area's own state.
#pragma once

#include "platform/driver/gl_driver.h"
#include "win32.h"

#include <map>

namespace platform::model {

struct Context {
    NativeContext native = nullptr;
};

struct GlState {
    std::map<HGLRC, Context> contexts;
    HGLRC currentContext = nullptr;
    HDC currentDC = nullptr;
};

GlState& glState();

}  // namespace platform::model
