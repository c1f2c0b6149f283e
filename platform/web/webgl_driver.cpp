// WGL over WebGL 2 through Emscripten's HTML5 API. A canvas has one WebGL context, made with
// the attributes of the window's pixel format; every WGL context of the window is a handle on
// it, which the model's dummy-window start-up and the program's context share. Entry points are
// Emscripten's own (emscripten_webgl_get_proc_address): a function WebGL 2 lacks is missing.
// Context sharing (wglShareLists) is left out. Entry points that desktop GL and WebGL take
// differently go through webgl_entry_points.h.
#include "webgl_driver.h"

#include "page_bridge.h"
#include "web_windows.h"
#include "webgl_entry_points.h"

#include <emscripten/html5_webgl.h>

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
    EmscriptenWebGLContextAttributes attributes;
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
    const std::string canvas = page::canvasSelector(canvasId(window));
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0)
        return false;
    canvases_[window].webgl = context;
    canvases_[window].alpha = attributes.alpha;
    return true;
}

NativeContext WebGlDriver::createContext(HWND window)
{
    if (!canvases_.count(window))
        return nullptr;
    auto context = std::make_unique<Context>(Context{window});
    Context* handle = context.get();
    contexts_[handle] = std::move(context);
    return handle;
}

// WebGL 2 is OpenGL ES 3.0: the program's OpenGL 3.3 and below, with its shaders rewritten.
NativeContext WebGlDriver::createContextAttribs(HWND window, NativeContext, const ContextRequest& request)
{
    if (request.majorVersion > 3 || (request.majorVersion == 3 && request.minorVersion > 3))
        return nullptr;
    return createContext(window);
}

// NOTE: the platform ignores GL calls made while no context is current, but WebGL's functions
// need one: they then go to a context of a canvas that the page never shows.
void WebGlDriver::releaseCurrent()
{
    if (!noContext_) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        noContext_ = emscripten_webgl_create_context("#lumarel-no-context", &attributes);
    }
    emscripten_webgl_make_context_current(noContext_ > 0 ? noContext_ : 0);
}

bool WebGlDriver::makeCurrent(HWND window, NativeContext context)
{
    if (!context) {
        releaseCurrent();
        return true;
    }
    const auto found = contexts_.find(static_cast<Context*>(context));
    if (found == contexts_.end())
        return false;
    const auto canvas = canvases_.find(window);
    if (canvas == canvases_.end())
        return false;
    return emscripten_webgl_make_context_current(canvas->second.webgl) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebGlDriver::deleteContext(NativeContext context)
{
    return contexts_.erase(static_cast<Context*>(context)) != 0;
}

void WebGlDriver::windowGone(HWND window)
{
    const auto found = canvases_.find(window);
    if (found == canvases_.end())
        return;
    if (emscripten_webgl_get_current_context() == found->second.webgl)
        releaseCurrent();
    emscripten_webgl_destroy_context(found->second.webgl);
    canvases_.erase(found);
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
    const auto found = canvases_.find(window);
    if (found == canvases_.end())
        return false;
    // NOTE: a window on the desktop is opaque whatever its pixels' alpha; a canvas with alpha
    // is composited with the page, so its alpha is made 1 before the page shows the frame.
    if (found->second.alpha)
        page::makeOpaque(found->second.webgl);
    page::nextFrame(found->second.swapInterval);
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
