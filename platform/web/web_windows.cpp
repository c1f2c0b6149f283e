// Windows as canvases: placed at their client rectangle on the viewport in physical pixels,
// shown and hidden with the model's state, full screen through the page's full-screen mode
// when a captionless window covers the screen. The page's events reach the model through the
// input feed; the page hidden or the canvas without the focus is the window deactivated.
#include "web_windows.h"

#include "dom_key_codes.h"
#include "page_bridge.h"
#include "platform/driver/input_feed.h"
#include "platform/driver/window_events.h"
#include "platform/host/keyboard_layout.h"
#include "webgl_driver.h"

#include <cstdint>
#include <cstdio>

namespace platform::web {
namespace {

HWND handleOf(int canvas)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(canvas));
}

bool coversScreen(const WindowState& window)
{
    const RECT& client = window.clientRect;
    return !(window.style & WS_CAPTION) && client.left <= 0 && client.top <= 0 && client.right >= page::screenWidth() &&
           client.bottom >= page::screenHeight();
}

feed::MouseButton buttonOf(int domButton)
{
    return domButton == 1   ? feed::MouseButton::middle
           : domButton == 2 ? feed::MouseButton::right
                            : feed::MouseButton::left;
}

}  // namespace

int canvasId(HWND window)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(window));
}

std::vector<Monitor> WebWindows::monitors()
{
    return {Monitor{RECT{0, 0, page::screenWidth(), page::screenHeight()}, true}};
}

bool WebWindows::createWindow(const WindowState& window)
{
    if (windows_.empty())
        startKeyboard();
    windows_[window.handle] = window;
    page::createCanvas(canvasId(window.handle));
    windowChanged(window);
    return true;
}

void WebWindows::destroyWindow(HWND window)
{
    gl_.windowGone(window);
    windows_.erase(window);
    page::destroyCanvas(canvasId(window));
}

void WebWindows::windowChanged(const WindowState& window)
{
    windows_[window.handle] = window;
    const RECT& client = window.clientRect;
    const bool shown = window.visible && !window.minimized;
    page::placeCanvas(canvasId(window.handle), client.left, client.top, client.right - client.left,
                      client.bottom - client.top, shown, shown && coversScreen(window));
}

bool WebWindows::activateWindow(const WindowState& window)
{
    return page::activate(canvasId(window.handle));
}

void WebWindows::setCursorVisible(bool visible)
{
    page::setCursorHidden(!visible);
}

bool WebWindows::registerRawMouse(HWND)
{
    return true;
}

int WebWindows::messageBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    page::messageBox(caption, text);
    return IDOK;
}

void WebWindows::pollEvents()
{
    page::Event event;
    while (page::nextEvent(event)) {
        const HWND window = handleOf(event.window);
        if (event.type != page::EventType::screenChanged && !exists(window))
            continue;
        switch (event.type) {
        case page::EventType::key:
            if (const std::uint32_t keycode = keycodeOfDomCode(event.code))
                feed::keyAt(window, keycode, event.a != 0);
            break;
        case page::EventType::mouseMove:
            feed::mouseMove(window, event.a, event.b);
            if (event.c || event.d)
                feed::rawMouseMotion(event.c, event.d);
            break;
        case page::EventType::mouseButton:
            feed::mouseButton(window, buttonOf(event.a), event.b != 0, event.c, event.d);
            break;
        case page::EventType::wheel:
            feed::mouseWheel(window, event.a, event.b, event.c);
            break;
        case page::EventType::focus:
            // NOTE: the page tells no keys held while it had no focus: all are up when it comes back.
            if (event.a)
                feed::keyboardState({});
            feed::activation(window, event.a != 0);
            break;
        case page::EventType::screenChanged:
            for (const auto& [handle, state] : windows_)
                windowChanged(state);
            feed::displayChanged();
            break;
        default:
            break;
        }
    }
}

void WebWindows::waitEvents()
{
    page::waitEvent();
}

bool WebWindows::acquireDC(HWND window)
{
    return exists(window);
}

// The layout that the address names, from the tables the page carries.
void WebWindows::startKeyboard()
{
    layout_ = host::KeyboardLayout::fromNames(page::keyboardLayoutName());
    if (layout_)
        feed::keyboardLayout(layout_);
}

}  // namespace platform::web
