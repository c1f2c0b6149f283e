// The null driver's answers: what the platform reports when the host cannot help. Windows
// are refused, so a program on it ends where window creation fails.
#include "platform/driver/null_driver.h"

namespace platform {

std::vector<Monitor> NullWindowDriver::monitors()
{
    return {};
}
DWORD NullWindowDriver::osMajorVersion()
{
    return 0;
}
// The count never advances and pairs with the zero frequency below, so a driver that overrides one
// must override the other for elapsed times to mean anything.
std::int64_t NullWindowDriver::performanceCounter()
{
    return 0;
}
std::int64_t NullWindowDriver::performanceFrequency()
{
    return 0;
}
bool NullWindowDriver::createWindow(const WindowState&)
{
    return false;
}
void NullWindowDriver::destroyWindow(HWND)
{
}
void NullWindowDriver::windowChanged(const WindowState&)
{
}
bool NullWindowDriver::activateWindow(const WindowState&)
{
    return false;
}
void NullWindowDriver::setCursorVisible(bool)
{
}
bool NullWindowDriver::registerRawMouse(HWND)
{
    return false;
}
int NullWindowDriver::messageBox(HWND, const char*, const char*, UINT)
{
    return 0;
}
void NullWindowDriver::pollEvents()
{
}
// Returns at once, since this driver has no event source that could end a wait.
void NullWindowDriver::waitEvents()
{
}
bool NullWindowDriver::acquireDC(HWND)
{
    return false;
}
bool NullWindowDriver::decodeImage(const std::string&, DecodedImage&)
{
    return false;
}
int NullWindowDriver::lockedStride(int width)
{
    // Four bytes a pixel, rows unpadded and top-down: a width of 100 gives 400. This is a usable
    // answer, not a failure, so a derived driver with that layout can keep it.
    return width * 4;
}

const std::vector<PixelFormat>& NullGlDriver::pixelFormats()
{
    // Static because the caller receives a reference, which must outlive the call; every instance
    // shares this one empty list.
    static const std::vector<PixelFormat> none;
    return none;
}
bool NullGlDriver::setPixelFormat(HWND, int)
{
    return false;
}
bool NullGlDriver::swapBuffers(HWND)
{
    return false;
}
bool NullGlDriver::setSwapInterval(HWND, int)
{
    return false;
}
NativeContext NullGlDriver::createContext(HWND)
{
    return nullptr;
}
NativeContext NullGlDriver::createContextAttribs(HWND, NativeContext, const ContextRequest&)
{
    return nullptr;
}
// Releasing the current context always succeeds; there is nothing to bind.
bool NullGlDriver::makeCurrent(HWND, NativeContext context)
{
    // Both create functions here return null, so a non-null context cannot have come from this
    // driver and is refused.
    return context == nullptr;
}
bool NullGlDriver::deleteContext(NativeContext)
{
    return false;
}
const char* NullGlDriver::wglExtensions(HWND)
{
    return nullptr;
}
PROC NullGlDriver::procAddress(const char*, PROC modelAnswer)
{
    // Adds no host functions: the model's own answer passes through unchanged, null included.
    return modelAnswer;
}
const Gl11Table& NullGlDriver::gl11()
{
    static const Gl11Table empty;
    return empty;
}

}  // namespace platform
