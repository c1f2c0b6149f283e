// The web driver's calls to the page's script (page.js): the canvases, the queued DOM events,
// and the waits that yield to the page (ASYNCIFY turns each into a return to the browser).
#pragma once

#include <string>

namespace platform::web::page {

enum class EventType { none, key, mouseMove, mouseButton, wheel, unused, focus, screenChanged };

struct Event {
    EventType type = EventType::none;
    int window = 0;
    int a = 0, b = 0, c = 0, d = 0;
    std::string code;  // a key's event.code
};

// The next queued DOM event; false when the queue is empty.
bool nextEvent(Event& event);
// Returns when an event is queued, yielding to the page until then.
void waitEvent();
// Returns after this many animation frames (the page has shown the frame drawn so far), or at
// once after yielding to the page for 0.
void nextFrame(int frames);
// Has a new WebGL context keep its colour mask and clear colour for makeOpaque.
void keepColorState(int context);
// Sets the alpha of every pixel of the WebGL context's drawing buffer to 1, leaving its GL state
// as it was: the page would otherwise show what lies behind the canvas where alpha is below 1.
void makeOpaque(int context);
// Shows the modal dialog and returns when it is closed.
void messageBox(const char* caption, const char* text);

void createCanvas(int window);
void destroyCanvas(int window);
// The CSS selector of a window's canvas, for Emscripten's HTML5 calls.
std::string canvasSelector(int window);
void placeCanvas(int window, int x, int y, int width, int height, bool shown, bool fullScreen);
// The window becomes the one that keys go to; true when the page has the focus for it now.
bool activate(int window);
void setCursorHidden(bool hidden);
// The page's viewport in physical pixels: the screen.
int screenWidth();
int screenHeight();
// The keyboard layout that the address names (?layout=de or fr), "us" otherwise.
std::string keyboardLayoutName();

}  // namespace platform::web::page
