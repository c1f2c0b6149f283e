// The thread's message queue: PostMessageA, SendMessageA, PostQuitMessage, PeekMessageA,
// GetMessageA, DispatchMessageA, WaitMessage. Messages come out as the platform orders
// them: posted messages first, then the quit once no posted message is left, then input.
// A click that reaches an inactive window activates it as it leaves the queue.
// Sent messages between threads, timers and WM_PAINT are left out (one thread, no painting).
#include "input_state.h"
#include "platform/model/windows/windows.h"

namespace platform::model {
namespace {

bool matches(const MSG& message, HWND window, UINT first, UINT last)
{
    if ((first || last) && (message.message < first || message.message > last))
        return false;
    if (window == reinterpret_cast<HWND>(-1))
        return message.hwnd == nullptr;
    return !window || message.hwnd == window;
}

// Finds the first message of the queue that the filter takes; a message for a window that
// no longer exists is dropped on the way, as the platform drops it.
bool takeFrom(std::deque<MSG>& queue, MSG& out, HWND window, UINT first, UINT last, bool remove)
{
    for (auto message = queue.begin(); message != queue.end();) {
        if (message->hwnd && !findWindow(message->hwnd)) {
            message = queue.erase(message);
            continue;
        }
        if (matches(*message, window, first, last)) {
            out = *message;
            if (remove)
                queue.erase(message);
            return true;
        }
        ++message;
    }
    return false;
}

bool isButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// A click on a window that is not active asks it with WM_MOUSEACTIVATE and activates it
// before the button message comes out; true when the window's answer eats the click.
bool clickEaten(const MSG& message)
{
    Window* window = findWindow(message.hwnd);
    if (!window || !isButtonDown(message.message) || activeWindow() == message.hwnd)
        return false;
    const LRESULT answer = deliver(message.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(message.hwnd),
                                   MAKELPARAM(HTCLIENT, message.message));
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && (window = findWindow(message.hwnd)) &&
        windowDriver().activateWindow(window->state))
        activate(message.hwnd, WA_CLICKACTIVE);
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

bool take(MSG& out, HWND window, UINT first, UINT last, bool remove)
{
    InputState& model = inputState();
    if (takeFrom(model.postedMessages, out, window, first, last, remove))
        return true;
    if (model.quitPosted && model.postedMessages.empty() &&
        ((!first && !last) || (first <= WM_QUIT && WM_QUIT <= last))) {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(model.quitCode), 0, 0, model.cursor};
        if (remove)
            model.quitPosted = false;
        return true;
    }
    for (;;) {
        if (!takeFrom(model.inputMessages, out, window, first, last, remove))
            return false;
        if (!remove)
            return true;
        noteRetrieved(out);
        if (!clickEaten(out))
            return true;
    }
}

bool anythingQueued()
{
    const InputState& model = inputState();
    return !model.postedMessages.empty() || model.quitPosted || !model.inputMessages.empty();
}

}  // namespace

void queueInput(const MSG& message)
{
    MSG queued = message;
    queued.pt = inputState().cursor;
    inputState().inputMessages.push_back(queued);
}

void queuePosted(const MSG& message)
{
    MSG queued = message;
    queued.pt = inputState().cursor;
    inputState().postedMessages.push_back(queued);
}

}  // namespace platform::model

using namespace platform::model;

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (refused(StandIn::PostMessageA))
        return FALSE;
    if (window && !findWindow(window))
        return FALSE;
    queuePosted(MSG{window, message, wParam, lParam, 0, {}});
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (refused(StandIn::SendMessageA))
        return 0;
    return deliver(window, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode)
{
    if (refused(StandIn::PostQuitMessage))
        return;
    inputState().quitPosted = true;
    inputState().quitCode = exitCode;
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT removeMessage)
{
    if (refused(StandIn::PeekMessageA) || !message)
        return FALSE;
    platform::windowDriver().pollEvents();
    return take(*message, window, first, last, removeMessage & PM_REMOVE);
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last)
{
    if (refused(StandIn::GetMessageA) || !message)
        return -1;
    platform::WindowDriver& driver = platform::windowDriver();
    for (;;) {
        driver.pollEvents();
        if (take(*message, window, first, last, true))
            return message->message != WM_QUIT;
        driver.waitEvents();
    }
}

LRESULT WINAPI DispatchMessageA(const MSG* message)
{
    if (refused(StandIn::DispatchMessageA) || !message || !message->hwnd)
        return 0;
    return deliver(message->hwnd, message->message, message->wParam, message->lParam);
}

// A host event that arrived since the caller last looked is new input: it ends the wait even
// when it only changed the window's state (restored and activated it, say), so that the
// caller looks again before anything blocks.
BOOL WINAPI WaitMessage()
{
    if (refused(StandIn::WaitMessage))
        return FALSE;
    platform::WindowDriver& driver = platform::windowDriver();
    if (anythingQueued())
        return TRUE;
    driver.waitEvents();
    driver.pollEvents();
    return TRUE;
}
