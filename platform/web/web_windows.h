// The window table of the web driver: each window a canvas on the page, the page's viewport
// the screen, the DOM's events fed to the model, the message box a dialog. Private to this folder.
#pragma once

#include "platform/host/host_system.h"

#include <map>
#include <memory>

namespace platform::host {
class KeyboardLayout;
}

namespace platform::web {

class WebGlDriver;

// NOTE: Emscripten's CLOCK_MONOTONIC, behind the host's counter, is performance.now().
class WebWindows final : public host::HostSystem {
public:
    explicit WebWindows(WebGlDriver& gl) : gl_(gl) {}

    std::vector<Monitor> monitors() override;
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

    bool exists(HWND window) const { return windows_.count(window) != 0; }

private:
    void startKeyboard();

    WebGlDriver& gl_;
    std::map<HWND, WindowState> windows_;
    std::shared_ptr<const host::KeyboardLayout> layout_;
};

// The canvas of a window is known to the page by this number.
int canvasId(HWND window);

}  // namespace platform::web
