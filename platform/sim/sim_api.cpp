// The sim driver's test API: scripting the host and reading what the program asked of it.
#include "gl/sim_gl.h"
#include "sim_driver.h"

#include "platform/driver/model.h"
#include "platform/host/key_repeat.h"
#include "platform/host/keyboard_layout.h"
#include "platform/host/us_keyboard_layout.h"

namespace sim {
namespace {

// Every event function below queues a closure here instead of calling the feed directly. The
// closure runs after the caller has returned, so it must capture by value, never by reference.
void deliverLater(std::function<void()> delivery)
{
    simState().pendingInput.push_back(std::move(delivery));
}

void keyEvent(UINT virtualKey, bool down)
{
    // The active window is looked up when the delivery runs, not when the test scripts the key, so
    // the key follows whatever activation has happened by then.
    deliverLater([virtualKey, down] { platform::feed::key(platform::model::activeWindow(), virtualKey, down); });
}

// The key of the layout that types a character, and whether Shift is needed; false when no
// key types it. Digits and signs come from the main block, never from the keypad.
bool keyForCharacter(char character, UINT& virtualKey, bool& shift)
{
    // A key whose layout entry holds 0 would otherwise match the null character.
    if (character == 0)
        return false;
    for (UINT key = 1; key < 256; ++key) {
        // Without this skip, '-' could be found at VK_SUBTRACT (0x6D) before the search reaches
        // the main block's VK_OEM_MINUS (0xBD), since the lowest matching code wins.
        if (key >= VK_NUMPAD0 && key <= VK_DIVIDE)
            continue;
        const platform::host::KeyLayout layout = platform::host::keyLayout(key);
        if (layout.plain == character || layout.shifted == character) {
            virtualKey = key;
            // The unshifted match takes precedence: 'A' on a key with plain 'a' and shifted 'A'
            // needs Shift, while a key giving the same character both ways does not.
            shift = layout.plain != character;
            return true;
        }
    }
    return false;
}

}  // namespace

void reset()
{
    platform::model::reset();
    // Assigning a fresh state also drops queued input, unused steps and injected failures, so
    // nothing scripted by one test reaches the next.
    simState() = SimState{};
    gl().reset();
    // Cleared after the resets above, so anything they record is dropped too.
    journal().clear();
    journal().setEnabled(true);
}

void setScreenSize(int width, int height)
{
    setMonitors({{{0, 0, width, height}, true}});
}

void setMonitors(const std::vector<HostMonitor>& monitors)
{
    // Takes effect at once and tells the model nothing; changeMonitors is the one that moves
    // windows and announces the change.
    simState().monitors = platform::host::layOutMonitors(monitors, {0, 0});
}

void changeMonitors(const std::vector<HostMonitor>& monitors)
{
    const platform::host::MonitorLayout changed = platform::host::layOutMonitors(monitors, {0, 0});
    deliverLater([changed] {
        SimState& sim = simState();
        // Copied before the overwrite, because the old layout is still needed to turn screen
        // coordinates back into host ones.
        const platform::host::MonitorLayout before = sim.monitors;
        sim.monitors = changed;
        // The windows stay where they are on the host; their screen coordinates follow the primary.
        std::vector<platform::WindowState> moved;
        // With an unmoved origin no window's screen coordinates change. The states are copied out
        // first, so that the feed calls below do not run while the map is being iterated.
        if (before.origin.x != changed.origin.x || before.origin.y != changed.origin.y)
            for (const auto& [handle, window] : sim.windows)
                moved.push_back(window);
        for (const platform::WindowState& window : moved) {
            // A window at screen x 100 with the primary at host x 0 ends up at -1820 when the
            // primary moves to host x 1920.
            const RECT client = changed.fromHost(before.toHost(window.clientRect));
            sim.windows[window.handle].clientRect = client;
            platform::feed::clientAreaChanged(window.handle, client, window.minimized);
        }
        // Sent last, after the windows have their new coordinates, and also when the origin did
        // not move.
        platform::feed::displayChanged();
    });
}
void setOsMajorVersion(DWORD major)
{
    simState().osMajor = major;
}

void setPerformanceFrequency(std::int64_t countsPerSecond)
{
    simState().frequency = countsPerSecond;
}
void setCounterAdvance(std::int64_t countsPerRead)
{
    simState().advance = countsPerRead;
}
void scriptCounterValues(const std::vector<std::int64_t>& values)
{
    // Appended, so a second call continues the script rather than replacing it.
    simState().scriptedCounter.insert(simState().scriptedCounter.end(), values.begin(), values.end());
}
std::int64_t counterValue()
{
    return simState().counter;
}

void failNext(platform::StandIn function)
{
    // Calls add up: two failNext for one function make its next two calls fail.
    ++simState().failNext[static_cast<std::size_t>(function)];
}
void failAlways(platform::StandIn function)
{
    simState().failAlways[static_cast<std::size_t>(function)] = true;
}
void clearFailures()
{
    simState().failNext.fill(0);
    simState().failAlways.fill(false);
}

void keyDown(UINT virtualKey)
{
    keyEvent(virtualKey, true);
}
void keyUp(UINT virtualKey)
{
    keyEvent(virtualKey, false);
}
void keyTap(UINT virtualKey)
{
    keyDown(virtualKey);
    keyUp(virtualKey);
}
void holdKey(UINT virtualKey, int milliseconds)
{
    // No real time passes: the repeat clock is asked how many repeats fall within the hold, and
    // each becomes another key down. At 25 a second they are 40 ms apart after the first 660 ms,
    // so a 500 ms hold queues just the initial press.
    platform::host::KeyRepeat repeat;
    repeat.setTiming(keyboardRepeatRate, keyboardRepeatDelayMs);
    repeat.pressed(virtualKey, 0);
    keyDown(virtualKey);
    for (unsigned count = repeat.takeDue(milliseconds, ~0u); count > 0; --count)
        keyDown(virtualKey);
}

bool setKeyboardLayout(const std::string& layout, const std::string& variant)
{
    auto compiled = platform::host::KeyboardLayout::fromNames(layout, variant);
    if (!compiled)
        return false;
    // Handed over at once, not queued, so it overtakes key events still waiting for a poll. A
    // layout that failed to compile leaves the previous one in place.
    platform::feed::keyboardLayout(std::move(compiled));
    return true;
}

void keyAtDown(std::uint32_t keycode)
{
    deliverLater([keycode] { platform::feed::keyAt(platform::model::activeWindow(), keycode, true); });
}
void keyAtUp(std::uint32_t keycode)
{
    deliverLater([keycode] { platform::feed::keyAt(platform::model::activeWindow(), keycode, false); });
}

void typeText(const std::string& text)
{
    for (const char character : text) {
        UINT key = 0;
        bool shift = false;
        // A newline is mapped directly to Return; other characters that no key types are skipped
        // silently.
        if (character == '\n')
            key = VK_RETURN;
        else if (!keyForCharacter(character, key, shift))
            continue;
        // 'A' queues four events: Shift down, A down, A up, Shift up.
        if (shift)
            keyDown(VK_LSHIFT);
        keyTap(key);
        if (shift)
            keyUp(VK_LSHIFT);
    }
}

void mouseMove(int x, int y)
{
    // Stored immediately, although the move itself is queued, so that wheel and button calls
    // scripted next can pick it up.
    simState().mouse = {x, y};
    deliverLater([x, y] { platform::feed::mouseMove(platform::model::activeWindow(), x, y); });
}

void rawMotion(LONG x, LONG y, USHORT flags)
{
    deliverLater([x, y, flags] { platform::feed::rawMouseMotion(x, y, flags); });
}

void wheel(int delta)
{
    const POINT at = simState().mouse;
    deliverLater([delta, at] { platform::feed::mouseWheel(platform::model::activeWindow(), delta, at.x, at.y); });
}

void button(platform::feed::MouseButton which, bool down)
{
    // Captured at scripting time: after a move to (10, 20), a press, then a move to (50, 60), the
    // press still arrives at (10, 20).
    const POINT at = simState().mouse;
    deliverLater(
        [which, down, at] { platform::feed::mouseButton(platform::model::activeWindow(), which, down, at.x, at.y); });
}

void activate(HWND window)
{
    deliverLater([window] { platform::feed::activation(window, true); });
}
void activate(HWND window, const platform::feed::HostKeyboard& keyboard)
{
    // Both go in one delivery, keyboard state first, so the model already knows the held keys when
    // the activation arrives.
    deliverLater([window, keyboard] {
        platform::feed::keyboardState(keyboard);
        platform::feed::activation(window, true);
    });
}
void deactivate(HWND window)
{
    deliverLater([window] { platform::feed::activation(window, false); });
}
void closeBox(HWND window)
{
    deliverLater([window] { platform::feed::closeRequested(window); });
}
void frameDrawn(HWND window, const RECT& insets)
{
    deliverLater([window, insets] { platform::feed::frameChanged(window, insets); });
}
void destroyedByHost(HWND window)
{
    deliverLater([window] { platform::feed::windowDestroyed(window); });
}

void atNextPolls(std::function<void()> step)
{
    simState().pollSteps.push_back(std::move(step));
}
void whenWaiting(std::function<void()> step)
{
    simState().waitSteps.push_back(std::move(step));
}
void setActivateOnShow(bool activates)
{
    simState().activateOnShow = activates;
}

const std::vector<MessageBoxShown>& messageBoxes()
{
    return simState().messageBoxes;
}
bool cursorVisible()
{
    return simState().cursorVisible;
}
const std::vector<HWND>& rawMouseRegistrations()
{
    return simState().rawMouseRegistrations;
}

const platform::WindowState* window(HWND handle)
{
    const auto& windows = simState().windows;
    auto found = windows.find(handle);
    // Points into the state's map: other windows may come and go, but the pointer must not be kept
    // past this window's removal or a reset().
    return found == windows.end() ? nullptr : &found->second;
}

void setImage(const std::string& hostPath, const platform::DecodedImage& image)
{
    simState().images[hostPath] = image;
}
void setLockedStride(int paddingBytes, bool bottomUp)
{
    simState().lockPadding = paddingBytes;
    simState().lockBottomUp = bottomUp;
}

}  // namespace sim
