// GL3Application: the framework base class that owns the main window, its device and
// OpenGL 3 rendering contexts, the loaded textures and the shader error texts, and drives
// the program's life through run(): window, context, init, main loop, shutdown, teardown.
#pragma once

#include "win32.h"
#include "resources/texture2d.h"

#include <memory>
#include <string>
#include <vector>

class GL3Application {
public:
    GL3Application();
    virtual ~GL3Application();

    GL3Application(const GL3Application&) = delete;
    GL3Application& operator=(const GL3Application&) = delete;

    // The hooks a concrete application overrides; init and the frame hooks report
    // failure by throwing a std::exception.
    virtual void init(int argc, char** argv);
    virtual void render();
    virtual void shutdown();
    virtual void update(float elapsedTimeSec);

    // The whole lifecycle; returns the process exit code.
    int run();
    void toggleFullScreen();

    // Return 0 and leave the reason in compileErrorMessage or linkErrorMessage.
    GLuint loadShaderProgram(const char* vertexShaderPath, const char* fragmentShaderPath);
    // Returns null when the image cannot be loaded; the record is kept in textures.
    Texture2D* loadTexture(const char* path);

    // Fields, in this order; derived applications and the program entry use them directly.
    const char* windowTitle;
    HWND hWnd;
    HINSTANCE hInstance;
    HDC hDC;
    HGLRC hRC;
    int windowWidth;
    int windowHeight;
    int exitCode;
    int samples;  // 0 none, -1 the best available, otherwise that many samples
    int maxAnisotropy;
    int anisotropy;
    DWORD savedExStyle;
    DWORD savedStyle;
    bool isFullScreen;
    bool hasFocus;
    bool startFullScreen;
    RECT savedWindowRect;
    WNDCLASSEXA windowClass;
    std::string compileErrorMessage;
    std::string linkErrorMessage;
    std::vector<std::shared_ptr<Texture2D>> textures;

protected:
    bool createWindow();
    // Throws std::runtime_error with the reason on every failure.
    void createGL3Context();
    // Releases the texture objects, the contexts, the window and its class; never throws.
    void teardown();
    int mainLoop();

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
