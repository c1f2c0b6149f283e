// The generic model's one state record, its reset, and the helpers that every stand-in
// function shares.
#include "platform/driver/model.h"
#include "model_state.h"

#include <algorithm>
#include <cstring>

namespace platform::model {

State& state()
{
    static State model;
    return model;
}

void reset()
{
    state() = State{};
}

HWND activeWindow()
{
    return state().activeWindow;
}

namespace {
CallHook* installedHook = nullptr;
}  // namespace

bool refused(StandIn function, const char* detail, const int* attributes)
{
    return installedHook && installedHook->refuses(function, detail, attributes);
}

UINT reportedFormatCount(UINT written)
{
    return installedHook ? installedHook->reportedFormatCount(written) : written;
}

int liveContextCount()
{
    return static_cast<int>(state().contexts.size());
}

Window* findWindow(HWND window)
{
    auto& windows = state().windows;
    auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

HWND windowOfDC(HDC dc)
{
    auto& contexts = state().deviceContexts;
    auto found = contexts.find(dc);
    return found == contexts.end() ? nullptr : found->second;
}

int copyText(const std::string& text, LPSTR buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* target = findWindow(window);
    if (!target || !target->procedure)
        return 0;
    // The procedure may destroy the window; nothing of the record is used after the call.
    WNDPROC procedure = target->procedure;
    return procedure(window, message, wParam, lParam);
}

}  // namespace platform::model

namespace platform {

void installCallHook(CallHook* hook)
{
    model::installedHook = hook;
}

}  // namespace platform
