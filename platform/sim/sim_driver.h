// The sim driver: a scripted host for unit tests. Its Win32 side lives here; its GL
// slots forward to the sim GL (platform/sim/gl).
#pragma once

#include "sim/sim.h"

#include <deque>
#include <map>
#include <string>

namespace sim {

struct SimState {
    SIZE screen{1920, 1080};
    DWORD osMajor = 10;
    std::int64_t frequency = 1000000;
    std::int64_t advance = 16000;
    std::int64_t counter = 0;
    std::deque<std::int64_t> scriptedCounter;

    std::map<std::string, int, std::less<>> failNext;  // how many next calls fail
    std::map<std::string, bool, std::less<>> failAlways;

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

class SimDriver : public platform::Driver {
public:
    const char* name() const override;
    bool interceptCall(const char* function, const char* detail) override;

    SIZE screenSize() override;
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
    int pixelFormatCount() override;
    bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR& descriptor) override;
    int choosePixelFormat(HWND window, const PIXELFORMATDESCRIPTOR& descriptor) override;
    bool setPixelFormat(HWND window, int format) override;
    BOOL choosePixelFormatARB(HWND window, const int* intAttributes, const FLOAT* floatAttributes, UINT maxFormats,
                              int* formats, UINT* formatCount) override;
    bool swapBuffers(HWND window) override;

    platform::NativeContext createContext(HWND window) override;
    platform::NativeContext createContextAttribs(HWND window, platform::NativeContext share,
                                                 const int* attributes) override;
    bool makeCurrent(HWND window, platform::NativeContext context) override;
    bool deleteContext(platform::NativeContext context) override;
    int liveContextCount() override;
    const char* extensionsStringARB(HWND window) override;
    PROC procAddress(const char* name, PROC modelImplementation) override;
    const platform::Gl11Table& gl11() override;

    bool decodeImage(const std::string& hostPath, platform::DecodedImage& image) override;
    int lockedStride(int width) override;
};

}  // namespace sim
