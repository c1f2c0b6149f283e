// GL3Application: construction with the framework's defaults, the base hooks and run(),
// the lifecycle with its two guarded regions and the error message box.
#include "framework/gl3_application.h"

#include <cstdlib>
#include <exception>

namespace {

constexpr const char* errorBoxCaption = "GL3Application Unhandled Exception";

}  // namespace

GL3Application::GL3Application()
    : windowTitle("Lumarel"),
      hWnd(nullptr),
      hInstance(GetModuleHandleA(nullptr)),
      hDC(nullptr),
      hRC(nullptr),
      windowWidth(0),
      windowHeight(0),
      exitCode(0),
      samples(0),
      maxAnisotropy(1),
      anisotropy(1),
      savedExStyle(0),
      savedStyle(0),
      isFullScreen(false),
      hasFocus(false),
      startFullScreen(false),
      savedWindowRect{0, 0, 0, 0},
      windowClass{}
{
    // NOTE: cbSize is this build's own structure size; the platform refuses any other.
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = "GL3ApplicationWindowClass";
    windowClass.hIconSm = nullptr;
}

GL3Application::~GL3Application() = default;

void GL3Application::init(int, char**)
{
}

void GL3Application::render()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GL3Application::shutdown()
{
}

void GL3Application::update(float)
{
}

int GL3Application::run()
{
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);

    int result = 0;
    try {
        if (!createWindow()) {
            // No window means the program could not run: that is a failure, not a quit.
            result = 1;
        } else {
            bool shutdownCalled = false;
            try {
                createGL3Context();
                init(__argc, __argv);
                result = mainLoop();
                shutdownCalled = true;
                shutdown();
                teardown();
            } catch (...) {
                // A shutdown that threw is not asked to release the same things again.
                if (!shutdownCalled)
                    shutdown();
                throw;
            }
        }
    } catch (const std::exception& error) {
        teardown();
        MessageBoxA(nullptr, error.what(), errorBoxCaption, MB_ICONERROR);
        result = 1;
    }

    Gdiplus::GdiplusShutdown(gdiplusToken);
    return result;
}
