// The GL table of the wayland driver: pixel formats as the EGL configs of the compositor's
// display, WGL contexts as EGL contexts (EGL_KHR_create_context for the attribute lists), the
// window surfaces, the buffer swap, entry points. Private to this folder.
#pragma once

#include "egl_library.h"
#include "frame_callbacks.h"
#include "platform/driver/gl_driver.h"

#include <map>
#include <string>
#include <vector>

namespace platform::wayland {

class WaylandWindows;

class EglDriver final : public GlDriver {
public:
    explicit EglDriver(WaylandWindows& windows) : windows_(windows) {}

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
    const Gl11Table& gl11() override { return egl::library().gl11; }

    bool starts() { return display() != EGL_NO_DISPLAY; }

    // The window is going: its surface goes first; a context current on it stays current.
    void windowGone(HWND window);

private:
    // --- the EGL display and its configs ------------------------------------------------------
    // The display, initialised on first use; EGL_NO_DISPLAY when EGL cannot run on the compositor.
    EGLDisplay display();
    bool offers(const char* extension);
    void loadConfigs();
    int attribute(EGLConfig config, EGLint name);

    // --- contexts and surfaces -----------------------------------------------------------------
    EGLConfig configOf(HWND window) const;
    EGLSurface surfaceOf(HWND window) const;

    WaylandWindows& windows_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    bool triedDisplay_ = false;
    std::string eglExtensions_;
    bool presentOpaque_ = false;  // EGL_EXT_present_opaque: alpha stays the program's own
    std::vector<EGLConfig> configs_;
    std::vector<PixelFormat> formats_;
    bool configsLoaded_ = false;
    struct Surface {
        int format = 0;
        EGLSurface surface = EGL_NO_SURFACE;
        int swapInterval = 1;
    };
    std::map<HWND, Surface> surfaces_;
    FrameCallbacks frameCallbacks_;
    std::map<EGLContext, EGLConfig> contexts_;
    EGLContext current_ = EGL_NO_CONTEXT;
    HWND currentWindow_ = nullptr;
    std::string wglExtensions_;
    bool wglExtensionsBuilt_ = false;
};

// The one GL table of the driver.
EglDriver& theEgl();

}  // namespace platform::wayland
