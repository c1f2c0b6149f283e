// The swap interval belongs to the window, not to the context: another context made current on
// the window finds the window's interval, the same context on another window finds that one's.
// With no context current the interval reads 0 and cannot be set; a negative one is refused
// with ERROR_INVALID_DATA and leaves it as it was.
#include "swap_control.h"
#include "gl_state.h"
#include "platform/model/windows/windows.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace platform::model {
namespace {

Window* currentWindow()
{
    return glState().currentContext ? findWindow(windowOfDC(glState().currentDC)) : nullptr;
}

}  // namespace

int defaultSwapInterval()
{
    static const int interval = [] {
        const char* named = std::getenv("LUMAREL_SWAP_INTERVAL");
        if (!named || !*named)
            return 1;
        char* end = nullptr;
        const long value = std::strtol(named, &end, 10);
        return *end == '\0' && value >= 0 && value <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 1;
    }();
    return interval;
}

BOOL WINAPI swapIntervalEXT(int interval)
{
    if (refused(StandIn::wglSwapIntervalEXT, std::to_string(interval).c_str()))
        return FALSE;
    Window* window = currentWindow();
    if (!window)
        return FALSE;
    if (interval < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (!glDriver().setSwapInterval(window->state.handle, interval))
        return FALSE;
    window->swapInterval = interval;
    return TRUE;
}

int WINAPI getSwapIntervalEXT()
{
    if (refused(StandIn::wglGetSwapIntervalEXT))
        return 0;
    const Window* window = currentWindow();
    return window ? window->swapInterval : 0;
}

}  // namespace platform::model
