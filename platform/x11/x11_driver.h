// The x11 driver, both tables of it: the model's windows as Xlib windows, input from X events
// and XInput2, pixel formats and GL contexts through GLX, pictures through the host decoders.
// Private to this folder.
#pragma once

#include "platform/driver/gl_driver.h"
#include "platform/driver/window_driver.h"
#include "display_connection.h"
#include "glx_library.h"

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

namespace platform::x11 {

// One model window on the X server.
struct HostWindow {
    ::Window xWindow = None;
    Colormap colormap = None;
    WindowState state;  // as the model last described it
    int pixelFormat = 0;
    // What the driver last asked of the server.
    bool mapped = false;
    bool iconified = false;  // asked to minimise it (with a window manager)
    bool fullScreen = false;
    bool topmost = false;
    RECT placed{};
    std::string title;
    DWORD hintedStyle = 0;
    // Client areas asked of a window manager that it has not answered yet, oldest first.
    std::vector<RECT> pendingPlacements;
    // The window manager's frame (reparenting puts the window in it), None before.
    ::Window frame = None;
};

class X11Driver final : public WindowDriver, public GlDriver {
public:
    SIZE screenSize() override;
    DWORD osMajorVersion() override { return 10; }
    std::int64_t performanceCounter() override;
    std::int64_t performanceFrequency() override;

    bool createWindow(const WindowState& window) override;
    void destroyWindow(HWND window) override;
    void windowChanged(const WindowState& window) override;
    bool activateWindow(const WindowState& window) override;
    void setCursorVisible(bool visible) override;
    bool registerRawMouse(HWND target) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void pollEvents() override;
    void waitEvents() override;

    bool acquireDC(HWND window) override { return findWindow(window) != nullptr; }

    bool decodeImage(const std::string& hostPath, DecodedImage& image) override;
    int lockedStride(int width) override { return width * 4; }

    const std::vector<PixelFormat>& pixelFormats() override;
    bool setPixelFormat(HWND window, int format) override;
    bool swapBuffers(HWND window) override;

    NativeContext createContext(HWND window) override;
    NativeContext createContextAttribs(HWND window, NativeContext share, const ContextRequest& request) override;
    bool makeCurrent(HWND window, NativeContext context) override;
    bool deleteContext(NativeContext context) override;
    const char* wglExtensions(HWND window) override;
    PROC procAddress(const char* name, PROC modelAnswer) override;
    const Gl11Table& gl11() override
    {
        if (unboundContext_)
            bindCurrentContext();
        return glx::library().gl11;
    }

private:
    Display* display() { return connection().display(); }
    HostWindow* findWindow(HWND window);
    HWND windowOf(::Window xWindow) const;

    // x11_windows.cpp
    bool createXWindow(HostWindow& window, Visual* visual, int depth);
    void applyTitle(HostWindow& window);
    void applyPlacement(HostWindow& window);
    void applyNetState(HostWindow& window, Atom property, bool on);
    void requestPlacement(HostWindow& window, const RECT& client);
    // Destroys the X window, or only hides it while a context is current on it.
    void releaseXWindow(HostWindow& window);
    void destroyRetiredWindows();

    // x11_events.cpp
    void handle(XEvent& event);
    void handleRawMotion(XEvent& event);
    void handleConfigure(HostWindow& window, const XConfigureEvent& event);
    void handleFrameExtents(HostWindow& window);
    void restoreFromOutside(HostWindow& window);

    // x11_pixel_formats.cpp
    // The screen's FBConfigs and their format records, read once; both in glXGetFBConfigs order.
    const std::vector<glx::FBConfig>& configs();
    int attribute(glx::FBConfig config, int name);
    bool drawsToWindow(glx::FBConfig config);
    int visualDepth(glx::FBConfig config);

    // x11_contexts.cpp
    struct ContextRecord {
        glx::FBConfig config;
        bool legacy;
    };
    glx::FBConfig configOf(HWND window);
    bool glxOffers(const char* extension);
    bool bindsLater(const ContextRecord& context, glx::FBConfig windowConfig) const;
    // Binds the context that is current only in name, now that GL may reach it.
    void bindCurrentContext();
    void unbind();

    std::map<HWND, HostWindow> windows_;
    std::vector<glx::FBConfig> configs_;
    std::vector<PixelFormat> formats_;
    bool configsLoaded_ = false;
    std::map<glx::Context, ContextRecord> contexts_;
    std::string wglExtensions_;
    bool wglExtensionsBuilt_ = false;
    bool rawMouseSelected_ = false;
    bool cursorHidden_ = false;
    ::Window currentDrawable_ = None;        // the current context's, bound or not yet
    glx::Context boundContext_ = nullptr;    // what GLX has current
    glx::Context unboundContext_ = nullptr;  // current on currentDrawable_, not yet bound
    bool glEntryPointsHandedOut_ = false;
    // X windows whose model window is gone but that a current context still draws to.
    std::vector<std::pair<::Window, Colormap>> retiredWindows_;
};

}  // namespace platform::x11
