// The hook through which a test driver sees every stand-in call and scripts its failures.
// The model asks it first in each function; no hook is installed unless a driver installs one.
#pragma once

#include "platform/driver/stand_in_functions.h"
#include "win32.h"

namespace platform {

class CallHook {
public:
    virtual ~CallHook() = default;
    // True makes the call fail as the platform reports failure (null handle, FALSE, 0).
    // detail names what the call was given where that tells calls apart (a class name), or is
    // null; attributes is the integer attribute list of wglChoosePixelFormatARB and
    // wglCreateContextAttribsARB, and null for every other call.
    virtual bool refuses(StandIn function, const char* detail, const int* attributes) = 0;
};

// The hook that the model asks from now on; null for none.
void installCallHook(CallHook* hook);

}  // namespace platform
