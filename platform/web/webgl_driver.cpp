// WGL over WebGL 2 through Emscripten's HTML5 API. A canvas has one WebGL context, made with
// the attributes of the window's pixel format once GL can reach it; every WGL context of the
// window is a handle on it. A legacy context is made current for real only when GL can reach
// it: a GL 1.1 call other than glGetString, a GL entry point handed out, a swap. The
// platform's start-up makes its dummy windows' legacy contexts only to ask them for the WGL
// extension functions and the extension string, so the page makes one WebGL context for the
// program's window, and one for the calls made while no context is current. Entry points are
// Emscripten's own (emscripten_webgl_get_proc_address): a function WebGL 2 lacks is missing.
// Context sharing (wglShareLists) is left out. Entry points that desktop GL and WebGL take
// differently go through webgl_entry_points.h.
#include "webgl_driver.h"

#include "page_bridge.h"
#include "web_windows.h"
#include "webgl_entry_points.h"

#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::web {
namespace {

// The formats the context attributes give: with and without alpha, multisampled first.
// NOTE: WebGL chooses the sample count behind `antialias`; Chromium gives 4.
std::vector<PixelFormat> canvasFormats()
{
    std::vector<PixelFormat> formats;
    for (const int samples : {4, 0})
        for (const int alphaBits : {8, 0}) {
            PixelFormat format;
            format.alphaBits = alphaBits;
            format.depthBits = 24;
            format.stencilBits = 8;
            format.samples = samples;
            format.colorSamples = samples;
            formats.push_back(format);
        }
    return formats;
}

}  // namespace

const std::vector<PixelFormat>& WebGlDriver::pixelFormats()
{
    static const std::vector<PixelFormat> formats = canvasFormats();
    return formats;
}

bool WebGlDriver::setPixelFormat(HWND window, int format)
{
    if (!windows_.exists(window))
        return false;
    const PixelFormat& chosen = pixelFormats()[static_cast<std::size_t>(format - 1)];
    Canvas& canvas = canvases_[window];
    EmscriptenWebGLContextAttributes& attributes = canvas.attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = chosen.alphaBits > 0;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = chosen.samples > 0;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    attributes.enableExtensionsByDefault = true;
    return true;
}

// The window's canvas with its WebGL context, made now if it has none yet; null when the window
// has no pixel format or the page cannot make the context.
WebGlDriver::Canvas* WebGlDriver::madeCanvas(HWND window)
{
    const auto found = canvases_.find(window);
    if (found == canvases_.end())
        return nullptr;
    Canvas& canvas = found->second;
    if (!canvas.webgl) {
        const std::string selector = page::canvasSelector(canvasId(window));
        const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE made =
            emscripten_webgl_create_context(selector.c_str(), &canvas.attributes);
        if (made <= 0)
            return nullptr;
        canvas.webgl = made;
        if (canvas.attributes.alpha)
            page::keepColorState(made);
    }
    return &canvas;
}

NativeContext WebGlDriver::keep(HWND window, bool legacy)
{
    if (!canvases_.count(window))
        return nullptr;
    auto context = std::make_unique<Context>(Context{window, legacy});
    Context* handle = context.get();
    contexts_[handle] = std::move(context);
    return handle;
}

NativeContext WebGlDriver::createContext(HWND window)
{
    return keep(window, true);
}

// WebGL 2 is OpenGL ES 3.0: the program's OpenGL 3.3 and below, with its shaders rewritten.
NativeContext WebGlDriver::createContextAttribs(HWND window, NativeContext, const ContextRequest& request)
{
    if (request.majorVersion > 3 || (request.majorVersion == 3 && request.minorVersion > 3))
        return nullptr;
    return keep(window, false);
}

// NOTE: the platform ignores GL calls made while no context is current, but WebGL's functions
// need one: they then go to a context of a canvas that the page never shows.
void WebGlDriver::releaseCurrent()
{
    unmade_ = nullptr;
    if (!noContext_) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.alpha = false;
        attributes.depth = false;
        attributes.antialias = false;
        attributes.enableExtensionsByDefault = false;
        noContext_ = emscripten_webgl_create_context("#lumarel-no-context", &attributes);
    }
    emscripten_webgl_make_context_current(noContext_ > 0 ? noContext_ : 0);
}

bool WebGlDriver::bind(const Context& context)
{
    unmade_ = nullptr;
    const Canvas* canvas = madeCanvas(context.window);
    return canvas && emscripten_webgl_make_context_current(canvas->webgl) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebGlDriver::makeCurrent(HWND window, NativeContext context)
{
    if (!context) {
        releaseCurrent();
        return true;
    }
    const auto found = contexts_.find(static_cast<Context*>(context));
    const auto canvas = canvases_.find(window);
    if (found == contexts_.end() || canvas == canvases_.end())
        return false;
    if (found->second->legacy && !canvas->second.webgl && !glEntryPointsHandedOut_) {
        unmade_ = found->second.get();
        return true;
    }
    return bind(*found->second);
}

bool WebGlDriver::deleteContext(NativeContext context)
{
    if (unmade_ == context)
        unmade_ = nullptr;
    return contexts_.erase(static_cast<Context*>(context)) != 0;
}

void WebGlDriver::windowGone(HWND window)
{
    const auto found = canvases_.find(window);
    if (found == canvases_.end())
        return;
    if (unmade_ && unmade_->window == window)
        unmade_ = nullptr;
    if (found->second.webgl) {
        if (emscripten_webgl_get_current_context() == found->second.webgl)
            releaseCurrent();
        emscripten_webgl_destroy_context(found->second.webgl);
    }
    canvases_.erase(found);
}

const Gl11Table& WebGlDriver::madeGl11()
{
    if (unmade_ && !bind(*unmade_))
        releaseCurrent();
    return gl11();
}

const GLubyte* WebGlDriver::deferredString(GLenum name)
{
    const Context* unmade = unmade_;
    releaseCurrent();
    const GLubyte* answer = gl11().glGetString(name);
    unmade_ = unmade;
    return answer;
}

const char* WebGlDriver::wglExtensions(HWND)
{
    return "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_create_context WGL_ARB_create_context_profile "
           "WGL_ARB_multisample WGL_EXT_swap_control";
}

PROC WebGlDriver::procAddress(const char* name, PROC modelAnswer)
{
    if (std::strncmp(name, "wgl", 3) == 0)
        return modelAnswer;
    glEntryPointsHandedOut_ = true;
    if (unmade_)
        madeGl11();
    if (std::strcmp(name, "glShaderSource") == 0)
        return reinterpret_cast<PROC>(&shaderSource);
    if (std::strcmp(name, "glTexImage2D") == 0)
        return reinterpret_cast<PROC>(&texImage2D);
    if (std::strcmp(name, "glTexSubImage2D") == 0)
        return reinterpret_cast<PROC>(&texSubImage2D);
    return webglEntryPoint(name);
}

const Gl11Table& WebGlDriver::gl11()
{
    if (unmade_)
        return deferredGl11(*this);
    static const Gl11Table table = [] {
        Gl11Table filled;
#define PLATFORM_GL11_ENTRY(result, name, params, args) \
    filled.name = reinterpret_cast<decltype(filled.name)>(webglEntryPoint(#name));
        PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_ENTRY)
#undef PLATFORM_GL11_ENTRY
        filled.glTexImage2D = &texImage2D;
        return filled;
    }();
    return table;
}

// NOTE: the page shows a frame only once the program has yielded to it: a swap at interval 0
// yields without waiting for an animation frame.
bool WebGlDriver::swapBuffers(HWND window)
{
    if (unmade_)
        madeGl11();
    const Canvas* canvas = madeCanvas(window);
    if (!canvas)
        return false;
    // NOTE: a window on the desktop is opaque whatever its pixels' alpha; a canvas with alpha
    // is composited with the page, so its alpha is made 1 before the page shows the frame.
    if (canvas->attributes.alpha)
        page::makeOpaque(canvas->webgl);
    page::nextFrame(canvas->swapInterval);
    return true;
}

bool WebGlDriver::setSwapInterval(HWND window, int interval)
{
    const auto found = canvases_.find(window);
    if (found == canvases_.end())
        return false;
    found->second.swapInterval = interval;
    return true;
}

}  // namespace platform::web
