// The handle counter, the installed call hook and the text copy that every area shares.
#include "platform/model/core/core.h"
#include "platform/driver/call_hook.h"

#include <algorithm>
#include <cstring>

namespace platform::model {
namespace {

// Handle values step up from one counter, and refused puts its question to whichever hook
// installCallHook last stored.
constexpr std::uintptr_t firstHandle = 0x1000;
std::uintptr_t nextHandle = firstHandle;
CallHook* installedHook = nullptr;

}  // namespace

std::uintptr_t newHandleValue()
{
    // Steps before returning, so the first handle is 0x1004.
    nextHandle += 4;
    return nextHandle;
}

void resetCore()
{
    // Later handles can repeat earlier ones; the hook stays installed.
    nextHandle = firstHandle;
}

bool refused(StandIn function, const char* detail, const int* attributes)
{
    return installedHook && installedHook->refuses(function, detail, attributes);
}

int copyText(const std::string& text, LPSTR buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    // Keeps a byte for the zero: 10 characters at capacity 4 copy 3.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace platform::model

namespace platform {

void installCallHook(CallHook* hook)
{
    // Only the pointer is kept, so the hook must outlive its installation; null refuses nothing.
    model::installedHook = hook;
}

}  // namespace platform
