// Mouse: raw-input motion through a weighted history filter and a two-sample smoothing,
// cursor position from WM_MOUSEMOVE, wheel notches and button states per frame.
#include "input/mouse.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr int wheelNotch = 120;
constexpr int keyDownBit = 0x8000;
constexpr int buttonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// The record that the last WM_INPUT was read into.
RAWINPUT rawInputBuffer;

// The position of the last packet flagged MOUSE_MOVE_ABSOLUTE, in its 0..65535 units.
struct AbsolutePosition {
    bool known;
    LONG x;
    LONG y;
};
AbsolutePosition lastAbsolutePosition;

// The signed 16-bit field at bit offset shift, as messages pack coordinates and wheel deltas.
int signedWord(std::uintptr_t value, int shift)
{
    return static_cast<SHORT>(static_cast<WORD>(value >> shift));
}

void hideCursor()
{
    while (ShowCursor(FALSE) >= 0) {
    }
}

void showCursor()
{
    while (ShowCursor(TRUE) < 0) {
    }
}

}  // namespace

Mouse& mouse = Mouse::instance();

Mouse& Mouse::instance()
{
    static Mouse theMouse;
    return theMouse;
}

Mouse::Mouse()
{
    reset();
}

Mouse::~Mouse()
{
    detach();
}

void Mouse::reset()
{
    hWnd = nullptr;
    cursorX = 0;
    cursorY = 0;
    historyBufferSize = 10;
    smoothingIndex = 0;
    wheelTotal = 0;
    previousWheelTotal = 0;
    wheelDelta = 0.0f;
    deltaX = 0.0f;
    deltaY = 0.0f;
    weightModifier = 0.2f;
    filteredX = 0.0f;
    filteredY = 0.0f;
    std::memset(history, 0, sizeof history);
    std::memset(smoothingX, 0, sizeof smoothingX);
    std::memset(smoothingY, 0, sizeof smoothingY);
    cursorVisible = true;
    filteringEnabled = true;
    std::memset(buttonStates, 0, sizeof buttonStates);
    // Designated from the start: the per-frame update may run before any attach succeeds.
    currentButtonStates = buttonStates[0];
    previousButtonStates = buttonStates[1];
    std::memset(&rawInputBuffer, 0, sizeof rawInputBuffer);
    lastAbsolutePosition = AbsolutePosition{};
}

bool Mouse::attach(HWND window)
{
    if (window == nullptr)
        return false;
    if (hWnd == nullptr) {
        RAWINPUTDEVICE device{};
        device.usUsagePage = 0x01;  // generic desktop
        device.usUsage = 0x02;      // mouse
        device.dwFlags = 0;
        device.hwndTarget = window;
        if (!RegisterRawInputDevices(&device, 1, sizeof(RAWINPUTDEVICE)))
            return false;
        hWnd = window;
    }
    if (!cursorVisible)
        hideCursor();

    filteredX = 0.0f;
    filteredY = 0.0f;
    std::memset(smoothingX, 0, sizeof smoothingX);
    std::memset(smoothingY, 0, sizeof smoothingY);
    smoothingIndex = 0;
    std::memset(history, 0, sizeof history);
    currentButtonStates = buttonStates[0];
    previousButtonStates = buttonStates[1];
    std::memset(buttonStates, 0, sizeof buttonStates);
    // The pointer may have gone anywhere while the window was inactive.
    lastAbsolutePosition = AbsolutePosition{};
    return true;
}

void Mouse::detach()
{
    if (!cursorVisible)
        showCursor();
    hWnd = nullptr;
}

void Mouse::handleMsg(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INPUT: {
        UINT size = sizeof(RAWINPUT);
        // NOTE: a failed read leaves the buffer as the previous message left it; taking
        // that record again would replay old motion, so the message is dropped instead.
        if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &rawInputBuffer, &size,
                            sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1))
            return;
        if (rawInputBuffer.header.dwType != RIM_TYPEMOUSE)
            return;
        const RAWMOUSE& packet = rawInputBuffer.data.mouse;
        LONG motionX = packet.lLastX;
        LONG motionY = packet.lLastY;
        // NOTE: remote desktops, virtual machines and tablets send positions instead of
        // motion; the motion is the way from the last position, and the first gives none.
        if (packet.usFlags & MOUSE_MOVE_ABSOLUTE) {
            const AbsolutePosition previous = lastAbsolutePosition;
            lastAbsolutePosition = AbsolutePosition{true, packet.lLastX, packet.lLastY};
            if (!previous.known)
                return;
            motionX = packet.lLastX - previous.x;
            motionY = packet.lLastY - previous.y;
        }
        deltaX = static_cast<float>(motionX);
        deltaY = static_cast<float>(motionY);
        if (filteringEnabled) {
            filterMovement(deltaX, deltaY);
            smoothMovement(filteredX, filteredY);
            deltaX = filteredX;
            deltaY = filteredY;
        }
        break;
    }
    case WM_MOUSEMOVE:
        cursorX = signedWord(static_cast<std::uintptr_t>(lParam), 0);
        cursorY = signedWord(static_cast<std::uintptr_t>(lParam), 16);
        break;
    case WM_MOUSEWHEEL:
        wheelTotal += signedWord(wParam, 16);
        break;
    default:
        break;
    }
}

void Mouse::filterMovement(float x, float y)
{
    // historyBufferSize is a public field: whatever it is set to, the filter stays inside
    // the history and keeps at least the newest sample.
    const int used = std::clamp(historyBufferSize, 1, historyCapacity);
    for (int k = used - 1; k > 0; --k) {
        history[k][0] = history[k - 1][0];
        history[k][1] = history[k - 1][1];
    }
    history[0][0] = x;
    history[0][1] = y;

    float weight = 1.0f;
    float sumX = 0.0f;
    float sumY = 0.0f;
    float weightSum = 0.0f;
    for (int k = 0; k < used; ++k) {
        sumX += history[k][0] * weight;
        sumY += history[k][1] * weight;
        weightSum += weight;
        weight *= weightModifier;
    }
    filteredX = sumX / weightSum;
    filteredY = sumY / weightSum;
}

void Mouse::smoothMovement(float x, float y)
{
    smoothingX[smoothingIndex] = x;
    smoothingY[smoothingIndex] = y;
    smoothingIndex ^= 1;
    filteredX = (smoothingX[0] + smoothingX[1]) * 0.5f;
    filteredY = (smoothingY[0] + smoothingY[1]) * 0.5f;
}

void Mouse::update()
{
    Mouse& self = instance();
    std::swap(self.currentButtonStates, self.previousButtonStates);
    for (int button = 0; button < 3; ++button)
        self.currentButtonStates[button] = (GetKeyState(buttonKeys[button]) & keyDownBit) != 0 ? 1 : 0;
    self.wheelDelta = static_cast<float>(self.wheelTotal - self.previousWheelTotal) / static_cast<float>(wheelNotch);
    self.previousWheelTotal = self.wheelTotal;
}
