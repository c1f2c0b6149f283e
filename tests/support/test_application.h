// TestApplication: a GL3Application whose hooks write "init", "update", "render" and
// "shutdown" into the sim journal, between the platform calls, and run what a test gives
// them; its protected steps are opened up for tests.
#pragma once

#include "framework/gl3_application.h"

#include <functional>

class TestApplication : public GL3Application {
public:
    using GL3Application::createWindow;
    using GL3Application::handleMessage;
    using GL3Application::mainLoop;
    using GL3Application::windowProc;

    void init(int argc, char** argv) override;
    void update(float elapsedTimeSec) override;
    void render() override;
    void shutdown() override;

    std::function<void(TestApplication&)> onInit;
    // Runs in every frame's update with the frame's number (1 for the first).
    std::function<void(TestApplication&, int frame)> onUpdate;

    std::function<void(TestApplication&)> onShutdown;

    int frames = 0;
    float lastElapsedTime = 0.0f;
};

// A hook that ends the main loop as Escape does: exit code 0 and WM_CLOSE to the window.
void closeLikeEscape(TestApplication& application);
