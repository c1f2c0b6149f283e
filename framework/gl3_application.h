/// \file
/// GL3Application: the framework base class that owns the main window, its device and
/// OpenGL 3 rendering contexts, the loaded textures and the shader error texts, and drives
/// the program's life through run(): window, context, init, main loop, shutdown, teardown.
/// A program derives from it, overrides the four hooks and runs it from its `WinMain`.
#pragma once

#include "win32.h"
#include "resources/texture2d.h"

#include <memory>
#include <string>
#include <vector>

/// The framework base class. A scene derives from it, overrides init(), update(), render() and
/// shutdown(), and its `WinMain` calls run(). The hooks run on the program's one thread, with
/// the window's OpenGL 3 context current.
class GL3Application {
public:
    /// Sets the defaults of the fields below; makes no window and no context.
    GL3Application();
    /// Frees the texture records and the strings; makes no window, context or GL call.
    virtual ~GL3Application();

    GL3Application(const GL3Application&) = delete;
    GL3Application& operator=(const GL3Application&) = delete;

    /// Called once, after the context is made and before the window is shown: load shaders
    /// and textures and make the scene's GL objects here. Throw a std::exception to stop the
    /// program with its text in a message box (exit code 1). argc and argv are the program's
    /// command line. The base does nothing.
    virtual void init(int argc, char** argv);
    /// Called once a frame while the window is active, after update(); the buffers are swapped
    /// after it. The base sets the viewport to the client area and clears the colour, depth
    /// and stencil buffers to blue, as a scene may do first by calling it.
    virtual void render();
    /// Called once when the main loop has ended, and also after a failed set-up (init() may not
    /// have run, or stopped halfway): delete what init() made, where it exists. The context is
    /// still current. The base does nothing.
    virtual void shutdown();
    /// Called once a frame while the window is active, after the keyboard and the mouse were
    /// refreshed: read them, handle the scene's keys (the framework binds none, not even Escape
    /// or Alt+Enter) and advance the scene. elapsedTimeSec is the frame time in seconds,
    /// smoothed over the last frames (elapsedTimeInSeconds()). The base does nothing.
    virtual void update(float elapsedTimeSec);

    /// The whole lifecycle: window, context, init(), the main loop, shutdown(), teardown().
    /// Returns the process exit code: exitCode once the window is destroyed, 0 when the window
    /// cannot be made, 1 after an error that it showed in a message box.
    int run();
    /// Switches between the centred window and a borderless window that covers the monitor.
    void toggleFullScreen();

    /// Builds a program from two GLSL files (paths relative to the current directory, with
    /// backslashes as on Windows). Returns 0 and leaves the reason in compileErrorMessage or
    /// linkErrorMessage; the scene deletes the program it got.
    GLuint loadShaderProgram(const char* vertexShaderPath, const char* fragmentShaderPath);
    /// Loads a picture (JPEG, PNG, BMP, GIF or TIFF) into a 2D texture with mipmaps. Returns
    /// null when the image cannot be loaded; the record is kept in textures, and the framework
    /// deletes its texture object at the end.
    Texture2D* loadTexture(const char* path);

    /// The main window's caption; "Lumarel" unless the scene's constructor sets another.
    const char* windowTitle;
    /// The main window, set when the framework creates it, before init(). A scene posts
    /// `WM_CLOSE` to it to quit.
    HWND hWnd;
    /// The program's module, set by the constructor.
    HINSTANCE hInstance;
    /// The window's device context, set by the framework before init().
    HDC hDC;
    /// The OpenGL 3 rendering context, set by the framework before init() and current on the
    /// program's thread until the end.
    HGLRC hRC;
    /// The client area's width in pixels, kept up to date by the framework as the window is
    /// sized or goes full screen; for the viewport and the projection.
    int windowWidth;
    /// The client area's height in pixels, kept up to date by the framework likewise.
    int windowHeight;
    /// The program's exit code once the window is destroyed; 0 at start. The scene sets it
    /// before it posts `WM_CLOSE`.
    int exitCode;
    /// Multisampling that the context asks for: 0 none (the default), -1 the best available,
    /// otherwise that many samples. Set before run().
    int samples;
    /// The greatest texture anisotropy the driver supports, set by the framework when it makes
    /// the context (1 without anisotropic filtering).
    int maxAnisotropy;
    /// The anisotropy that loadTexture() asks for, 1 (none) by default; set it before loading.
    int anisotropy;
    /// The window's extended style, saved by toggleFullScreen() while in full screen.
    DWORD savedExStyle;
    /// The window's style, saved by toggleFullScreen() while in full screen.
    DWORD savedStyle;
    /// True while the window is in full-screen form; toggleFullScreen() sets it.
    bool isFullScreen;
    /// True while the window is active; the framework sets it, and frames run only while it is.
    bool hasFocus;
    /// Start in full screen: set before run(); false by default.
    bool startFullScreen;
    /// The window's outer rectangle, saved by toggleFullScreen() while in full screen.
    RECT savedWindowRect;
    /// The class of the main window, filled by the constructor and registered by run().
    WNDCLASSEXA windowClass;
    /// The last shader compile error, written by loadShaderProgram() when it returns 0.
    std::string compileErrorMessage;
    /// The last program link error, written by loadShaderProgram() when it returns 0.
    std::string linkErrorMessage;
    /// Every texture loaded by loadTexture(), in load order; the framework deletes their
    /// texture objects after shutdown().
    std::vector<std::shared_ptr<Texture2D>> textures;

protected:
    /// Registers the window class and creates the hidden main window; false on failure.
    bool createWindow();
    /// Makes the OpenGL 3 context on the window and makes it current; throws
    /// std::runtime_error with the reason on every failure.
    void createGL3Context();
    /// Releases the texture objects, the contexts, the window and its class; never throws.
    void teardown();
    /// Shows the window and runs frames until the quit message; returns its code.
    int mainLoop();

    /// The window procedure of the main window's class: hands each message to handleMessage().
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The main window's messages: the mouse, typed characters, size, activation, destruction.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
