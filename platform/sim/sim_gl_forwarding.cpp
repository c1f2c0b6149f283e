// The sim driver's GL slots: each hands the call to the sim GL.
#include "gl/sim_gl.h"
#include "sim_driver.h"

namespace sim {

// Passes each call on to the object that gl() returns and gives its answer back unchanged. Nothing
// here keeps state, checks a handle or writes to the journal, so pixel formats, contexts and
// failures are handled entirely by that object. Behaviour belongs there; these bodies change only
// when a signature does.
int SimDriver::pixelFormatCount() { return gl().pixelFormatCount(); }

bool SimDriver::describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor) {
    return gl().describePixelFormat(format, descriptor);
}

int SimDriver::choosePixelFormat(HWND window, const PIXELFORMATDESCRIPTOR& descriptor) {
    return gl().choosePixelFormat(window, descriptor);
}

bool SimDriver::setPixelFormat(HWND window, int format) { return gl().setPixelFormat(window, format); }

// The output pointers go through as they came, so whether formats and formatCount may be null is
// decided by the sim GL.
BOOL SimDriver::choosePixelFormatARB(HWND window, const int* intAttributes, const FLOAT* floatAttributes,
                                     UINT maxFormats, int* formats, UINT* formatCount) {
    return gl().choosePixelFormatARB(window, intAttributes, floatAttributes, maxFormats, formats, formatCount);
}

bool SimDriver::swapBuffers(HWND window) { return gl().swapBuffers(window); }

platform::NativeContext SimDriver::createContext(HWND window) { return gl().createContext(window); }

platform::NativeContext SimDriver::createContextAttribs(HWND window, platform::NativeContext share,
                                                        const int* attributes) {
    return gl().createContextAttribs(window, share, attributes);
}

bool SimDriver::makeCurrent(HWND window, platform::NativeContext context) { return gl().makeCurrent(window, context); }

bool SimDriver::deleteContext(platform::NativeContext context) { return gl().deleteContext(context); }

int SimDriver::liveContextCount() { return gl().liveContextCount(); }

const char* SimDriver::extensionsStringARB(HWND window) { return gl().extensionsStringARB(window); }

// The model's own implementation goes along with the name, which leaves the choice of the answer
// to the sim GL.
PROC SimDriver::procAddress(const char* name, PROC modelImplementation) {
    return gl().procAddress(name, modelImplementation);
}

const platform::Gl11Table& SimDriver::gl11() { return gl().gl11(); }

}  // namespace sim
