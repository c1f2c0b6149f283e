// The sim driver: a scripted host for unit tests. Its window-and-input side lives here, its
// GL side in platform/sim/gl; the call hook it installs in the model journals every call
// and makes the scripted ones fail.
#pragma once

#include "platform/driver/call_hook.h"
#include "platform/driver/window_driver.h"
#include "platform/host/monitor_layout.h"
#include "sim/sim.h"

#include <array>
#include <deque>
#include <map>
#include <string>

namespace sim {

struct SimState {
    platform::host::MonitorLayout monitors = platform::host::layOutMonitors({}, {1920, 1080});
    DWORD osMajor = 10;
    std::int64_t frequency = 1000000;
    std::int64_t advance = 16000;
    std::int64_t counter = 0;
    std::deque<std::int64_t> scriptedCounter;

    std::array<int, platform::standInCount> failNext{};  // how many next calls of each function fail
    std::array<bool, platform::standInCount> failAlways{};

    POINT mouse{};
    std::deque<std::function<void()>> pendingInput;
    std::deque<std::function<void()>> pollSteps;
    std::deque<std::function<void()>> waitSteps;
    bool activateOnShow = true;

    std::vector<MessageBoxShown> messageBoxes;
    bool cursorVisible = true;
    std::vector<HWND> rawMouseRegistrations;
    std::map<HWND, platform::WindowState> windows;

    std::map<std::string, platform::DecodedImage> images;
    int lockPadding = 0;
    bool lockBottomUp = false;
};

SimState& simState();

class SimDriver final : public platform::WindowDriver {
public:
    std::vector<platform::Monitor> monitors() override;
    DWORD osMajorVersion() override;
    std::int64_t performanceCounter() override;
    std::int64_t performanceFrequency() override;

    bool createWindow(const platform::WindowState& window) override;
    void destroyWindow(HWND window) override;
    void windowChanged(const platform::WindowState& window) override;
    bool activateWindow(const platform::WindowState& window) override;
    void setCursorVisible(bool visible) override;
    bool registerRawMouse(HWND target) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void pollEvents() override;
    void waitEvents() override;

    bool acquireDC(HWND window) override;

    bool decodeImage(const std::string& hostPath, platform::DecodedImage& image) override;
    int lockedStride(int width) override;
};

// The hook the sim installs in the model before any test runs.
class SimCalls : public platform::CallHook {
public:
    bool refuses(platform::StandIn function, const char* detail, const int* attributes) override;
};

}  // namespace sim
