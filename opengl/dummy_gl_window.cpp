// The dummy GL window: its class, window procedure, pixel format and legacy context.
#include "opengl/dummy_gl_window.h"
#include "opengl/pixel_format_descriptor.h"
#include "opengl/release_gl_context.h"

namespace {

// The instance whose window exists now; the window procedure answers for it.
DummyGLWindow* liveInstance = nullptr;

}  // namespace

bool DummyGLWindow::createDummyGLWindow()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    // NOTE: the size of the build's own record; the platform rejects 48 on 64-bit builds.
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = dummyGLWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    if (!RegisterClassExA(&windowClass))
        return false;

    liveInstance = this;
    hWnd = CreateWindowExA(0, className, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (hWnd == nullptr)
        return false;

    const PIXELFORMATDESCRIPTOR descriptor = openGLPixelFormatDescriptor(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL);
    if (!SetPixelFormat(hDC, ChoosePixelFormat(hDC, &descriptor), &descriptor))
        return false;
    hRC = wglCreateContext(hDC);
    if (hRC == nullptr)
        return false;
    return wglMakeCurrent(hDC, hRC) != FALSE;
}

void DummyGLWindow::destroyDummyGLWindow()
{
    if (hWnd != nullptr) {
        // NOTE: a close message that cannot be posted would leave the pump waiting for ever.
        if (!PostMessageA(hWnd, WM_CLOSE, 0, 0))
            DestroyWindow(hWnd);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        hWnd = nullptr;
    }
    UnregisterClassA(className, GetModuleHandleA(nullptr));
    if (liveInstance == this)
        liveInstance = nullptr;
}

LRESULT CALLBACK DummyGLWindow::dummyGLWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (liveInstance == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    return liveInstance->handleMessage(window, message, wParam, lParam);
}

LRESULT DummyGLWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        hDC = GetDC(window);
        if (hDC == nullptr)
            return -1;
        break;
    case WM_DESTROY:
        releaseGLContext(window, hDC, hRC);
        // The quit message ends the pump of destroyDummyGLWindow. A window whose creation
        // is being undone is never pumped, and its quit message would reach the application.
        if (hWnd != nullptr)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
