// The GL table of the wayland driver: pixel formats as the EGL configs of the compositor's
// display, WGL contexts as EGL contexts (EGL_KHR_create_context for the attribute lists), the
// window surfaces on the window table's EGL windows (drawables.h), the buffer swap, entry points.
// Private to this folder.
#pragma once

#include "drawables.h"
#include "egl_library.h"
#include "frame_callbacks.h"
#include "platform/driver/deferred_gl11.h"
#include "platform/driver/gl_driver.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::wayland {

class EglDriver final : public GlDriver, public DrawableRetirement, private DeferredContextOwner {
public:
    explicit EglDriver(WindowDrawables& windows) : windows_(windows) {}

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

    bool starts() { return display() != EGL_NO_DISPLAY; }

    void retire(HWND window, Drawable& drawable) override;

private:
    // --- the EGL display and its configs ------------------------------------------------------
    // The display, initialised on first use; EGL_NO_DISPLAY when EGL cannot run on the compositor.
    EGLDisplay display();
    bool offers(const char* extension);
    void loadConfigs();
    int attribute(EGLConfig config, EGLint name);

    // --- contexts and surfaces -----------------------------------------------------------------
    // A WGL context; a legacy one gets its EGL context only once GL reaches it.
    struct Context {
        EGLConfig config = nullptr;
        bool legacy = false;
        EGLContext egl = EGL_NO_CONTEXT;
    };
    EGLConfig configOf(HWND window);
    EGLSurface surfaceOf(HWND window);
    Context* contextOf(NativeContext context);
    NativeContext keep(const Context& context);
    bool madeInEgl(Context& context);
    bool bindsLater(const Context& context, HWND window);
    bool bind(Context& context, HWND window);
    void bindCurrentContext();
    void unbind();
    // What a legacy context's GL 1.1 calls reach (legacy_gl_calls.cpp): its GL strings from an
    // earlier legacy context of its config while it is not bound, every other call once bound.
    const GLubyte* deferredString(GLenum name) override;
    // The host's table, with the current context bound.
    const Gl11Table& madeGl11() override;

    WindowDrawables& windows_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    bool triedDisplay_ = false;
    std::string eglExtensions_;
    bool presentOpaque_ = false;  // EGL_EXT_present_opaque: alpha stays the program's own
    std::vector<EGLConfig> configs_;
    std::vector<PixelFormat> formats_;
    bool configsLoaded_ = false;
    FrameCallbacks frameCallbacks_;
    std::map<const Context*, std::unique_ptr<Context>> contexts_;
    Context* current_ = nullptr;  // as the model made it current
    HWND currentWindow_ = nullptr;
    bool bound_ = false;  // current_ is EGL's current context
    bool glEntryPointsHandedOut_ = false;
    std::map<std::pair<EGLConfig, GLenum>, std::string> legacyStrings_;
    std::string wglExtensions_;
    bool wglExtensionsBuilt_ = false;
};

}  // namespace platform::wayland
