// The x11 driver's GL table: pixel formats as the screen's window GLX FBConfigs, WGL contexts over
// GLX contexts, the WGL extension names, entry points and the buffer swap. It draws to the
// window table's X windows (drawables.h) and keeps a retired one while a context draws to it.
#pragma once

#include "display_connection.h"
#include "drawables.h"
#include "glx_library.h"
#include "platform/driver/gl_driver.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::x11 {

class GlxDriver final : public GlDriver, public DrawableRetirement {
public:
    explicit GlxDriver(WindowDrawables& windows) : windows_(windows) {}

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

    void retire(::Window xWindow, Colormap colormap) override;

private:
    Display* display() { return connection().display(); }

    // --- FBConfigs ----------------------------------------------------------------------------
    // The screen's FBConfigs that draw to a window and their format records, read once; both
    // in glXGetFBConfigs order.
    const std::vector<glx::FBConfig>& configs();
    int attribute(glx::FBConfig config, int name);

    // --- GLX contexts -------------------------------------------------------------------------
    struct ContextRecord {
        glx::FBConfig config;
        bool legacy;
    };
    glx::FBConfig configOf(HWND window);
    const char* glxExtensions();
    bool bindsLater(const ContextRecord& context, glx::FBConfig windowConfig) const;
    // Binds the context that is current only in name, now that GL may reach it.
    void bindCurrentContext();
    void unbind();
    void destroyRetiredWindows();
    // Hands GLX the X window's interval where it has not had it yet, through GLX_EXT_swap_control
    // or, for the current drawable, GLX_MESA_swap_control; without either, swaps are not paced.
    void applySwapInterval(::Window xWindow);

    WindowDrawables& windows_;
    std::vector<glx::FBConfig> configs_;
    std::vector<PixelFormat> formats_;
    bool configsLoaded_ = false;
    std::map<glx::Context, ContextRecord> contexts_;
    std::string wglExtensions_;
    bool wglExtensionsBuilt_ = false;
    ::Window currentDrawable_ = None;        // the current context's, bound or not yet
    glx::Context boundContext_ = nullptr;    // what GLX has current
    glx::Context unboundContext_ = nullptr;  // current on currentDrawable_, not yet bound
    bool glEntryPointsHandedOut_ = false;
    struct SwapInterval {
        int interval = 1;
        bool applied = false;
    };
    std::map<::Window, SwapInterval> swapIntervals_;
    // X windows whose model window is gone but that a current context still draws to.
    std::vector<std::pair<::Window, Colormap>> retiredWindows_;
};

}  // namespace platform::x11
