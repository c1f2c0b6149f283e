// The null driver: every slot of both driver tables answered as the platform answers when
// the host cannot do it (no window, no format, no context, no picture). A new driver derives
// from these and overrides what it provides, so it links and runs from the start.
#pragma once

#include "platform/driver/gl_driver.h"
#include "platform/driver/window_driver.h"

namespace platform {

class NullWindowDriver : public WindowDriver {
public:
    std::vector<Monitor> monitors() override;
    DWORD osMajorVersion() override;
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
    bool acquireDC(HWND window) override;
    bool decodeImage(const std::string& hostPath, DecodedImage& image) override;
    int lockedStride(int width) override;
};

class NullGlDriver : public GlDriver {
public:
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
};

}  // namespace platform
