// The generic model's state, shared by the files that implement the stand-in functions,
// and the helpers that they all use. Not for drivers: they see platform::WindowState.
#pragma once

#include "platform/driver/call_hook.h"
#include "platform/driver/gl_driver.h"
#include "platform/driver/window_driver.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace platform::model {

using platform::StandIn;

struct WindowClass {
    WNDCLASSEXA record{};
    std::string name;  // record.lpszClassName points into the caller's memory; this is ours
};

// The frame that the host drew around the client area for one style (a window manager's
// decorations): the window's outer rectangle follows it rather than the stand-in's metrics.
struct HostFrame {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT insets{};
};

struct Window {
    WindowState state;
    std::vector<HostFrame> hostFrames;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    std::vector<BYTE> extraBytes;  // the class's cbWndExtra bytes
    HDC dc = nullptr;
    int pixelFormat = 0;
    bool destroying = false;
};

struct Context {
    NativeContext native = nullptr;
};

struct RawInputSlot {
    UINT_PTR serial = 0;  // the HRAWINPUT value that names this slot's record
    RAWINPUT record{};
};

// WM_INPUT handles stay readable for this many later raw inputs.
constexpr std::size_t rawInputSlotCount = 64;

struct State {
    std::uintptr_t nextHandle = 0x1000;

    std::vector<WindowClass> classes;
    std::map<HWND, Window> windows;
    std::map<HDC, HWND> deviceContexts;
    std::map<HGLRC, Context> contexts;
    HGLRC currentContext = nullptr;
    HDC currentDC = nullptr;

    // Posted messages are retrieved before the quit, the quit before input messages.
    std::deque<MSG> postedMessages;
    std::deque<MSG> inputMessages;
    bool quitPosted = false;
    int quitCode = 0;

    HWND activeWindow = nullptr;
    HWND focusWindow = nullptr;  // the active window, or none while it is minimised
    // Alt went down and no other key since: its release opens the keyboard menu.
    bool menuKeyArmed = false;
    POINT cursor{};                     // screen position of the last mouse message fed
    std::array<BYTE, 256> keyStates{};  // as of the messages already retrieved
    std::array<bool, 256> keysHeld{};   // as the driver reported them (for lParam bits)
    bool altPressedAlone = false;       // Alt is held and no other key went down since

    int cursorDisplayCount = 0;
    bool rawMouseRegistered = false;
    RAWINPUTDEVICE rawMouse{};
    std::array<RawInputSlot, rawInputSlotCount> rawInputs{};
    UINT_PTR lastRawInputSerial = 0;

    ULONG_PTR gdiplusToken = 0;
    DWORD lastError = 0;
};

State& state();

// A fresh handle value, distinct from every other handle the model gave out.
template <typename Handle>
Handle newHandle()
{
    State& model = state();
    model.nextHandle += 4;
    return reinterpret_cast<Handle>(model.nextHandle);
}

// The stand-in function's first question: true when the installed call hook makes this call fail.
bool refused(StandIn function, const char* detail = nullptr, const int* attributes = nullptr);
// The count that wglChoosePixelFormatARB reports for the formats it has written.
UINT reportedFormatCount(UINT written);

Window* findWindow(HWND window);
HWND windowOfDC(HDC dc);

// Copies text into a caller's buffer of capacity bytes, cut to fit with its zero; the
// count copied without the zero.
int copyText(const std::string& text, LPSTR buffer, int capacity);

// Calls the window's procedure, if the window still exists.
LRESULT deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WINDOWPOS flags of WM_WINDOWPOSCHANGED that tell DefWindowProcA which of WM_SIZE and
// WM_MOVE to send; the values the platform uses for them internally.
constexpr UINT clientSizeUnchanged = 0x0800;
constexpr UINT clientMoveUnchanged = 0x1000;

// --- activation.cpp ----------------------------------------------------------------------------
// The window becomes the active one (how: WA_ACTIVE or WA_CLICKACTIVE); the one active
// before is deactivated towards it.
void activate(HWND window, WORD how = WA_ACTIVE);
// The window stops being active and no window of the program takes over.
void deactivate(HWND window);
// The keyboard focus moves to the window (or to none): WM_KILLFOCUS, then WM_SETFOCUS.
void setFocus(HWND window);

// --- keyboard_menu.cpp -------------------------------------------------------------------------
// Default processing of WM_SYSCOMMAND SC_KEYMENU: the keyboard menu of the window's system
// menu, for the character typed with Alt (0 for Alt alone).
void runKeyboardMenu(HWND window, WPARAM character);

// --- window_classes.cpp ------------------------------------------------------------------------
WindowClass* findClass(const char* name);

// --- window_placement.cpp ----------------------------------------------------------------------
// Client-area size and position changed: the WM_WINDOWPOSCHANGED that leads to WM_SIZE / WM_MOVE.
void placementChanged(HWND window, const RECT& oldClient, bool wasMinimized, HWND insertAfter, UINT flags);
void recomputeClient(Window& window);

// --- message_queue.cpp -------------------------------------------------------------------------
void queueInput(const MSG& message);
void queuePosted(const MSG& message);

// --- key_state.cpp ------------------------------------------------------------------------------
// A key or button message leaves the queue: the tables of GetKeyboardState follow it.
void noteRetrieved(const MSG& message);

}  // namespace platform::model
