// The GL 1.1 calls of a context that its driver makes for real only once GL reaches it: the
// platform's start-up makes legacy contexts on dummy windows only to read the WGL extension
// functions and the extension string, and making a context and its drawable is the dearest step
// of start-up. Each call has the owner make the current context first; glGetString is the
// owner's to answer, which it may do without making it.
#pragma once

#include "platform/driver/gl_driver.h"

namespace platform {

class DeferredContextOwner {
public:
    // Makes the current context for real, and gives the table that then reaches it.
    virtual const Gl11Table& madeGl11() = 0;
    virtual const GLubyte* deferredString(GLenum name) = 0;

protected:
    ~DeferredContextOwner() = default;
};

// The table whose calls go to owner, from now on.
const Gl11Table& deferredGl11(DeferredContextOwner& owner);

}  // namespace platform
