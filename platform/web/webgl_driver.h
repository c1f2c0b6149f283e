// The GL table of the web driver: pixel formats as the WebGL 2 context attributes a canvas can
// be given, each window's context made on its canvas once GL can reach it, WGL contexts as
// handles on it, the swap as the next animation frame. Private to this folder.
#pragma once

#include "platform/driver/deferred_gl11.h"
#include "platform/driver/gl_driver.h"

#include <emscripten/html5_webgl.h>

#include <map>
#include <memory>

namespace platform::web {

class WebWindows;

class WebGlDriver final : public GlDriver, private DeferredContextOwner {
public:
    explicit WebGlDriver(WebWindows& windows) : windows_(windows) {}

    const std::vector<PixelFormat>& pixelFormats() override;
    bool setPixelFormat(HWND window, int format) override;
    bool swapBuffers(HWND window) override;
    bool setSwapInterval(HWND window, int interval) override;
    NativeContext createContext(HWND window) override;
    NativeContext createContextAttribs(HWND window, NativeContext share, const ContextRequest& request) override;
    bool makeCurrent(HWND window, NativeContext context) override;
    bool deleteContext(NativeContext context) override;
    const char* wglExtensions(HWND window) override;
    PROC procAddress(const char* name, PROC modelAnswer) override;
    const Gl11Table& gl11() override;

    // The window is going: its canvas's WebGL context goes with it.
    void windowGone(HWND window);

private:
    // A WGL context: the canvas whose WebGL context it draws with.
    struct Context {
        HWND window;
        bool legacy;  // made by wglCreateContext
    };
    struct Canvas {
        EmscriptenWebGLContextAttributes attributes;  // of the window's pixel format
        int webgl = 0;                                // the WebGL context handle, once made
        int swapInterval = 1;                         // animation frames a swap waits for
    };

    NativeContext keep(HWND window, bool legacy);
    Canvas* madeCanvas(HWND window);
    bool bind(const Context& context);
    void releaseCurrent();
    // A legacy context current before GL can reach it (deferred_gl11.h): the page's WebGL
    // contexts all answer its strings alike, and each one made costs the GPU process dearly.
    const Gl11Table& madeGl11() override;
    const GLubyte* deferredString(GLenum name) override;

    WebWindows& windows_;
    int noContext_ = 0;  // the WebGL context current while no WGL context is
    std::map<HWND, Canvas> canvases_;
    const Context* unmade_ = nullptr;  // the legacy context current whose canvas has no WebGL context yet
    bool glEntryPointsHandedOut_ = false;
    std::map<Context*, std::unique_ptr<Context>> contexts_;
};

}  // namespace platform::web
