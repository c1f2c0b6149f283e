// GetWindowLongA, SetWindowLongA, GetWindowLongPtrA, SetWindowLongPtrA: styles, user data,
// procedure, module, id and the class's extra window bytes.
#include "windows_state.h"

#include <cstring>

namespace platform::model {
namespace {

// The style bits that are window state, set through ShowWindow and SetWindowPos.
// NOTE: a style written with SetWindowLongA keeps the window's visibility, minimised
// state and Z order; the caller's bits for them are not taken.
constexpr DWORD stateStyles = WS_VISIBLE | WS_MINIMIZE;
constexpr DWORD stateExStyles = WS_EX_TOPMOST;

DWORD styleOf(const platform::WindowState& view)
{
    return view.style | (view.visible ? WS_VISIBLE : 0) | (view.minimized ? WS_MINIMIZE : 0);
}

DWORD exStyleOf(const platform::WindowState& view)
{
    return view.exStyle | (view.topmost ? WS_EX_TOPMOST : 0);
}

bool extraBytesAt(const Window& window, int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) + size <= window.extraBytes.size();
}

template <typename Value>
Value readLong(HWND handle, int index)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<Value>(styleOf(window->state));
    case GWL_EXSTYLE:
        return static_cast<Value>(exStyleOf(window->state));
    case GWLP_USERDATA:
        return static_cast<Value>(window->userData);
    case GWLP_ID:
        return static_cast<Value>(window->id);
    case GWLP_WNDPROC:
        return static_cast<Value>(reinterpret_cast<LONG_PTR>(window->procedure));
    case GWLP_HINSTANCE:
        return static_cast<Value>(reinterpret_cast<LONG_PTR>(window->instance));
    default:
        break;
    }
    Value value = 0;
    if (!extraBytesAt(*window, index, sizeof value))
        return 0;
    std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
    return value;
}

// Writes a long and answers its previous value. Values wider than the slot are cut to it,
// as the platform does with a LONG written into a pointer-sized slot.
template <typename Value>
Value writeLong(HWND handle, int index, Value value)
{
    Window* window = findWindow(handle);
    if (!window)
        return 0;
    const Value previous = readLong<Value>(handle, index);
    platform::WindowState& view = window->state;
    switch (index) {
    case GWL_STYLE:
        view.style = static_cast<DWORD>(value) & ~stateStyles;
        platform::windowDriver().windowChanged(view);
        return previous;
    case GWL_EXSTYLE:
        view.exStyle = static_cast<DWORD>(value) & ~stateExStyles;
        platform::windowDriver().windowChanged(view);
        return previous;
    case GWLP_USERDATA:
        window->userData = static_cast<LONG_PTR>(value);
        return previous;
    case GWLP_ID:
        window->id = static_cast<LONG_PTR>(value);
        return previous;
    case GWLP_WNDPROC:
        if (sizeof(Value) < sizeof(WNDPROC))
            return 0;
        window->procedure = reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(value));
        return previous;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(static_cast<LONG_PTR>(value));
        return previous;
    default:
        break;
    }
    if (!extraBytesAt(*window, index, sizeof value))
        return 0;
    std::memcpy(window->extraBytes.data() + index, &value, sizeof value);
    return previous;
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

LONG WINAPI GetWindowLongA(HWND window, int index)
{
    if (refused(StandIn::GetWindowLongA))
        return 0;
    return readLong<LONG>(window, index);
}

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value)
{
    if (refused(StandIn::SetWindowLongA))
        return 0;
    return writeLong<LONG>(window, index, value);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index)
{
    if (refused(StandIn::GetWindowLongPtrA))
        return 0;
    return readLong<LONG_PTR>(window, index);
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    if (refused(StandIn::SetWindowLongPtrA))
        return 0;
    return writeLong<LONG_PTR>(window, index, value);
}
