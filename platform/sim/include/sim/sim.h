// Test API of the sim driver's Win32 side: the scripted screen, system version and
// performance counter, injected call failures, scripted input, what the program asked of
// the host (message boxes, cursor, raw mouse, windows), and reset. The GL side is in sim/gl.h.
#pragma once

#include "platform/driver/window_driver.h"
#include "platform/driver/input_feed.h"
#include "platform/driver/window_events.h"
#include "platform/driver/stand_in_functions.h"
#include "platform/host/monitor_layout.h"
#include "journal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// Model, sim and sim GL back to their start state; the journal cleared and recording.
void reset();

// --- screen, system, time ------------------------------------------------------------------
void setScreenSize(int width, int height);  // one monitor, by default 1920 x 1080

// The monitors as the host lays them out, in the host's coordinates; the model sees them
// around the primary, whose top-left becomes (0, 0) (platform/host/monitor_layout.h).
using platform::host::HostMonitor;
void setMonitors(const std::vector<HostMonitor>& monitors);
// The host's monitors change while the program runs, at the next poll: the windows keep
// their place on the host, so their screen coordinates follow the primary's moves, and
// every window receives WM_DISPLAYCHANGE.
void changeMonitors(const std::vector<HostMonitor>& monitors);
void setOsMajorVersion(DWORD major);  // default 10

// QueryPerformanceCounter answers the scripted values first, in order; after them, each
// read advances the counter by the advance (default 16 ms) and answers the new value.
void setPerformanceFrequency(std::int64_t countsPerSecond);  // default 1 000 000
void setCounterAdvance(std::int64_t countsPerRead);
void scriptCounterValues(const std::vector<std::int64_t>& values);
std::int64_t counterValue();  // the value of the last read

// --- injected failures ---------------------------------------------------------------------
// The platform call fails (as the platform reports failure) the next time, or always.
void failNext(platform::StandIn function);
void failAlways(platform::StandIn function);
void clearFailures();

// --- scripted input ------------------------------------------------------------------------
// Input goes to the active window and reaches the model at the program's next
// PeekMessageA, GetMessageA or WaitMessage, all of it at once.
void keyDown(UINT virtualKey);
void keyUp(UINT virtualKey);
void keyTap(UINT virtualKey);  // down, then up
// The key goes down and is held for this long, repeating as the sim's keyboard repeats (the X
// server's defaults: after 660 ms, 25 a second); keyUp releases it.
constexpr int keyboardRepeatRate = 25, keyboardRepeatDelayMs = 660;
void holdKey(UINT virtualKey, int milliseconds);
void typeText(const std::string& text);  // key taps with Shift where the US layout needs it
// Keys by position, as the host reports them: xkb keycodes (evdev code + 8), named and typed by
// the host's layout, which is xkb-data's layout of these names (us until set); false when xkb
// cannot compile it.
bool setKeyboardLayout(const std::string& layout, const std::string& variant = {});
void keyAtDown(std::uint32_t keycode);
void keyAtUp(std::uint32_t keycode);
void mouseMove(int x, int y);  // client coordinates; later button and wheel input happens there
void rawMotion(LONG x, LONG y, USHORT flags = MOUSE_MOVE_RELATIVE);  // MOUSE_MOVE_ABSOLUTE: a position 0..65535
void wheel(int delta);                                               // WHEEL_DELTA (120) a notch
void button(platform::feed::MouseButton which, bool down);
// Window events, delivered at the next poll like input.
void activate(HWND window);
// The focus comes back from elsewhere, and with it the host's keyboard as it is then.
void activate(HWND window, const platform::feed::HostKeyboard& keyboard);
void deactivate(HWND window);
void closeBox(HWND window);
void frameDrawn(HWND window, const RECT& insets);  // the host's frame around the client area
void destroyedByHost(HWND window);                 // another program ended the host window

// Steps that run at later polls of the host's events, one step per poll: the first at the
// next PeekMessageA / GetMessageA / WaitMessage, the second at the one after, and so on.
void atNextPolls(std::function<void()> step);

// Steps for the times the program waits (WaitMessage, GetMessageA) with nothing pending,
// one step per wait. With none left, a wait reports "sim: WaitMessage would block for ever"
// on stderr and aborts, so that a broken test fails instead of hanging.
void whenWaiting(std::function<void()> step);

// Whether showing a window activates it, as it does for the foreground program (default yes).
void setActivateOnShow(bool activates);

// --- what the program asked of the host -----------------------------------------------------
struct MessageBoxShown {
    HWND owner;
    std::string caption;
    std::string text;
    UINT type;
};
const std::vector<MessageBoxShown>& messageBoxes();  // each answered IDOK

bool cursorVisible();                              // as the driver was last told
const std::vector<HWND>& rawMouseRegistrations();  // each target, in order (null: the focus window)

// The window as the driver last saw it, or null when it does not exist (any more).
const platform::WindowState* window(HWND handle);

// --- images ------------------------------------------------------------------------------------
// What decoding the host path gives. A file that exists but was not scripted decodes to
// a 2 x 2 picture (opaque red, green, blue, white, top row first); others do not decode.
void setImage(const std::string& hostPath, const platform::DecodedImage& image);
// The stride of locked bitmap rows: width * 4 plus padding bytes, negative when bottom-up.
void setLockedStride(int paddingBytes, bool bottomUp);

}  // namespace sim
