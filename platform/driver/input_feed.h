// How a driver hands host input to the model. Drivers never call a window procedure
// themselves: input becomes queued messages (WM_KEYDOWN, WM_INPUT, ...); the host's window
// events are window_events.h. The sim driver's scripted input goes through exactly these
// functions.
#pragma once

#include "win32.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::host {
class KeyboardLayout;
}

namespace platform::feed {

enum class MouseButton { left, right, middle };

// The host's keyboard layout (platform/host/keyboard_layout.h) and its active group, when the
// driver learns it and whenever either changes: keys are named and typed with it from then on.
// Until a driver tells one, the model uses the US layout.
void keyboardLayout(std::shared_ptr<const host::KeyboardLayout> layout, unsigned group = 0);

// A key went down or up, by position (an xkb keycode: evdev code + 8). The layout names it;
// queues WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP while Alt alone is held (and for
// F10), with the platform's lParam bits; AltGr comes with the platform's left Ctrl. A press of a
// key that is held is a repeat. The key table of GetKeyboardState changes when the message is
// taken from the queue.
void keyAt(HWND window, std::uint32_t keycode, bool down);

// The same for the key that the layout names virtualKey (a generic modifier is its left key), as
// scripted input gives keys.
void key(HWND window, UINT virtualKey, bool down);

// The host's keyboard when the window gains the focus: the keys it holds (xkb keycodes) and its
// lock keys. The model's key states follow without a message, as the platform brings a thread's
// up to date when it comes to the foreground: keys released elsewhere are up, keys held are down.
struct HostKeyboard {
    std::vector<std::uint32_t> heldKeycodes;
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};
void keyboardState(const HostKeyboard& host);

// Mouse in client coordinates of the window.
void mouseMove(HWND window, int x, int y);
void mouseButton(HWND window, MouseButton button, bool down, int x, int y);
void mouseWheel(HWND window, int delta, int x, int y);  // delta in WHEEL_DELTA units (120 a notch)

// Motion, relative unless flags hold MOUSE_MOVE_ABSOLUTE (then x and y are a position,
// 0..65535 across the screen); queues WM_INPUT for the window registered for raw mouse input.
void rawMouseMotion(LONG x, LONG y, USHORT flags = MOUSE_MOVE_RELATIVE);

}  // namespace platform::feed
