// The web driver's calls to the page's script, through Emscripten's inline JavaScript. The
// waits are EM_ASYNC_JS: ASYNCIFY unwinds the program to the browser and resumes it after.
#include "page_bridge.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, lumarel_next_event, (int* fields, char* code, int codeSize), {
    var event = Module['lumarel'].nextEvent();
    if (!event) return 0;
    HEAP32[(fields >> 2) + 0] = event.window | 0;
    HEAP32[(fields >> 2) + 1] = event.a | 0;
    HEAP32[(fields >> 2) + 2] = event.b | 0;
    HEAP32[(fields >> 2) + 3] = event.c | 0;
    HEAP32[(fields >> 2) + 4] = event.d | 0;
    stringToUTF8(event.code || "", code, codeSize);
    return event.type;
});
EM_ASYNC_JS(void, lumarel_wait_event, (), { await Module['lumarel'].waitEvent(); });
EM_ASYNC_JS(void, lumarel_next_frame, (int frames), { await Module['lumarel'].nextFrame(frames); });
// Both strings are read out of the program's memory before the await begins, so the page holds its
// own copies while the box is open.
EM_ASYNC_JS(void, lumarel_message_box, (const char* caption, const char* text), {
    await Module['lumarel'].messageBox(UTF8ToString(caption), UTF8ToString(text));
});
// NOTE: reading the colour mask or the clear colour back waits for the GPU to finish what it
// was given, every frame: the context keeps them as the program sets them instead.
EM_JS(void, lumarel_keep_color_state, (int context), {
    var gl = GL.getContext(context).GLctx;
    var colorMask = gl.colorMask, clearColor = gl.clearColor;
    gl.lumarelMask = [true, true, true, true];
    gl.lumarelClear = [0, 0, 0, 0];
    gl.colorMask = function (r, g, b, a) { gl.lumarelMask = [r, g, b, a]; colorMask.call(gl, r, g, b, a); };
    gl.clearColor = function (r, g, b, a) { gl.lumarelClear = [r, g, b, a]; clearColor.call(gl, r, g, b, a); };
});
// Sets the alpha of the canvas to 1 and leaves its colours alone, by a clear that writes only
// alpha. Scissor, rasterizer discard and a bound framebuffer would each limit or divert the clear,
// so they are set aside and put back. Mask and clear colour come from lumarel_keep_color_state,
// which must have run on this context. Its wrappers store a new array at each call, so the two
// arrays fetched at the start still hold the program's values after the calls in between.
EM_JS(void, lumarel_make_opaque, (int context), {
    var gl = GL.getContext(context).GLctx;
    var framebuffer = gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING);
    var mask = gl.lumarelMask, clear = gl.lumarelClear;
    var scissor = gl.isEnabled(gl.SCISSOR_TEST);
    var discard = gl.isEnabled(gl.RASTERIZER_DISCARD);
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, null);
    gl.disable(gl.SCISSOR_TEST);
    gl.disable(gl.RASTERIZER_DISCARD);
    gl.colorMask(false, false, false, true);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.colorMask(mask[0], mask[1], mask[2], mask[3]);
    gl.clearColor(clear[0], clear[1], clear[2], clear[3]);
    if (scissor) gl.enable(gl.SCISSOR_TEST);
    if (discard) gl.enable(gl.RASTERIZER_DISCARD);
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, framebuffer);
});
EM_JS(void, lumarel_create_canvas, (int window), { Module['lumarel'].createCanvas(window); });
EM_JS(void, lumarel_destroy_canvas, (int window), { Module['lumarel'].destroyCanvas(window); });
// Flags cross into JavaScript as numbers, and the comparisons turn them back into booleans.
EM_JS(void, lumarel_place_canvas, (int window, int x, int y, int width, int height, int shown, int fullScreen), {
    Module['lumarel'].placeCanvas(window, x, y, width, height, shown !== 0, fullScreen !== 0);
});
EM_JS(int, lumarel_activate, (int window), { return Module['lumarel'].activate(window) ? 1 : 0; });
EM_JS(void, lumarel_set_cursor_hidden, (int hidden), { Module['lumarel'].setCursorHidden(hidden !== 0); });
EM_JS(int, lumarel_screen_width, (), { return Module['lumarel'].screenWidth(); });
EM_JS(int, lumarel_screen_height, (), { return Module['lumarel'].screenHeight(); });
EM_JS(void, lumarel_keyboard_layout, (char* name, int nameSize), {
    stringToUTF8(Module['lumarel'].keyboardLayout(), name, nameSize);
});
// clang-format on

}  // namespace

namespace platform::web::page {

// Takes one event without waiting. Type 0 stands for an empty queue, and the caller's event is
// then left untouched, so no real event may use that number.
bool nextEvent(Event& event)
{
    // The script writes window, a, b, c and d at indexes 0 to 4. A new field needs a larger array,
    // a write there and a read below.
    int fields[5] = {};
    // Holds 31 bytes and the terminator, and stringToUTF8 cuts off what is longer. An event
    // without a code gives an empty string.
    char code[32] = {};
    const int type = lumarel_next_event(fields, code, sizeof code);
    if (type == 0)
        return false;
    // The number is not checked, so the page's event types must agree with the enum.
    event.type = static_cast<EventType>(type);
    event.window = fields[0];
    event.a = fields[1];
    event.b = fields[2];
    event.c = fields[3];
    event.d = fields[4];
    event.code = code;
    return true;
}

// Suspends the program until the page's promise resolves. It hands over no event itself: that is
// fetched with nextEvent.
void waitEvent()
{
    lumarel_wait_event();
}

void nextFrame(int frames)
{
    lumarel_next_frame(frames);
}

// Meant for a fresh context, once: the kept values start at WebGL's defaults, whatever the context
// holds by then. A second call would wrap the wrappers and reset the kept values.
void keepColorState(int context)
{
    lumarel_keep_color_state(context);
}

void makeOpaque(int context)
{
    lumarel_make_opaque(context);
}

void messageBox(const char* caption, const char* text)
{
    lumarel_message_box(caption, text);
}

void createCanvas(int window)
{
    lumarel_create_canvas(window);
}

void destroyCanvas(int window)
{
    lumarel_destroy_canvas(window);
}

// Window 3 gives "#lumarel-window-3", which finds the canvas only if the page's script uses the
// same id.
std::string canvasSelector(int window)
{
    return "#lumarel-window-" + std::to_string(window);
}

void placeCanvas(int window, int x, int y, int width, int height, bool shown, bool fullScreen)
{
    lumarel_place_canvas(window, x, y, width, height, shown, fullScreen);
}

bool activate(int window)
{
    return lumarel_activate(window) != 0;
}

void setCursorHidden(bool hidden)
{
    lumarel_set_cursor_hidden(hidden);
}

int screenWidth()
{
    return lumarel_screen_width();
}

int screenHeight()
{
    return lumarel_screen_height();
}

std::string keyboardLayoutName()
{
    // Room for seven bytes and the terminator; a longer name arrives cut short.
    char name[8] = {};
    lumarel_keyboard_layout(name, sizeof name);
    return name;
}

}  // namespace platform::web::page
