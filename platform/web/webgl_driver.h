// The GL table of the web driver: pixel formats as the WebGL 2 context attributes a canvas can
// be given, each window's context made on its canvas at SetPixelFormat, WGL contexts as
// handles on it, the swap as the next animation frame. Private to this folder.
#pragma once

#include "platform/driver/gl_driver.h"

#include <map>
#include <memory>

namespace platform::web {

class WebWindows;

class WebGlDriver final : public GlDriver {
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
    };

    void releaseCurrent();

    WebWindows& windows_;
    int noContext_ = 0;  // the WebGL context current while no WGL context is
    struct Canvas {
        int webgl = 0;         // the WebGL context handle
        bool alpha = false;    // whether its drawing buffer has alpha
        int swapInterval = 1;  // animation frames a swap waits for
    };
    std::map<HWND, Canvas> canvases_;
    std::map<Context*, std::unique_ptr<Context>> contexts_;
};

}  // namespace platform::web
