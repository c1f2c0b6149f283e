// GL3Application's window: creation centred on half the screen, the window procedure that
// routes messages to the object, and the switch between windowed and full-screen form.
#include "framework/gl3_application.h"

#include "input/keyboard.h"
#include "input/mouse.h"

namespace {

constexpr DWORD windowedExStyle = WS_EX_OVERLAPPEDWINDOW;
// No sizing border and no maximise box: only full-screen switching and minimising resize it.
constexpr DWORD windowedStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD fullScreenExStyle = WS_EX_LEFT;
constexpr DWORD fullScreenStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr UINT applyFrame = SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW;

void setStyles(HWND window, DWORD exStyle, DWORD style)
{
    SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));
}

}  // namespace

bool GL3Application::createWindow()
{
    if (!RegisterClassExA(&windowClass))
        return false;

    hWnd = CreateWindowExA(windowedExStyle, windowClass.lpszClassName, windowTitle, windowedStyle, 0, 0, 0, 0, nullptr,
                           nullptr, windowClass.hInstance, this);
    if (hWnd == nullptr) {
        UnregisterClassA(windowClass.lpszClassName, hInstance);
        return false;
    }

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int halfWidth = screenWidth / 2;
    const int halfHeight = screenHeight / 2;
    const int left = (screenWidth - halfWidth) / 2;
    const int top = (screenHeight - halfHeight) / 2;
    RECT outer;
    SetRect(&outer, left, top, left + halfWidth, top + halfHeight);
    AdjustWindowRectEx(&outer, windowedStyle, FALSE, windowedExStyle);
    MoveWindow(hWnd, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);

    RECT client;
    GetClientRect(hWnd, &client);
    windowWidth = client.right - client.left;
    windowHeight = client.bottom - client.top;
    return true;
}

LRESULT CALLBACK GL3Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    GL3Application* application;
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        application = static_cast<GL3Application*>(creation->lpCreateParams);
        // The slot is pointer-sized: a 32-bit long would cut a 64-bit address.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(application));
    } else {
        application = reinterpret_cast<GL3Application*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }

    if (application == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    // Set on every message so that hWnd is valid while CreateWindowExA is still running.
    application->hWnd = window;
    return application->handleMessage(window, message, wParam, lParam);
}

LRESULT GL3Application::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Mouse::instance().handleMsg(message, wParam, lParam);
    if (message == WM_CHAR)
        Keyboard::instance().lastChar = static_cast<UINT>(wParam);

    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(exitCode);
        return 0;
    case WM_SIZE:
        windowWidth = LOWORD(lParam);
        windowHeight = HIWORD(lParam);
        break;
    case WM_SYSCOMMAND:
        // Alt alone or with a key that is no menu's would enter the keyboard menu, which
        // holds the program inside DispatchMessageA and takes the next key. Alt+Space still
        // opens the system menu; every other command keeps its default processing.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam != ' ')
            return 0;
        break;
    case WM_ACTIVATE:
        // The whole wParam is compared: a change reported with the minimised flag in the
        // high word leaves the activity alone.
        if (wParam == WA_INACTIVE) {
            if (isFullScreen)
                ShowWindow(hWnd, SW_MINIMIZE);
            Mouse::instance().detach();
            hasFocus = false;
        } else if (wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE) {
            Mouse::instance().attach(hWnd);
            hasFocus = true;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void GL3Application::toggleFullScreen()
{
    isFullScreen = !isFullScreen;
    if (isFullScreen) {
        savedExStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE));
        savedStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
        GetWindowRect(hWnd, &savedWindowRect);
        setStyles(hWnd, fullScreenExStyle, fullScreenStyle);
        SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, applyFrame);
        windowWidth = GetSystemMetrics(SM_CXSCREEN);
        windowHeight = GetSystemMetrics(SM_CYSCREEN);
        SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, windowWidth, windowHeight, SWP_SHOWWINDOW);
    } else {
        setStyles(hWnd, savedExStyle, savedStyle);
        SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, applyFrame);
        windowWidth = savedWindowRect.right - savedWindowRect.left;
        windowHeight = savedWindowRect.bottom - savedWindowRect.top;
        SetWindowPos(hWnd, HWND_NOTOPMOST, savedWindowRect.left, savedWindowRect.top, windowWidth, windowHeight,
                     SWP_SHOWWINDOW);
    }
}
