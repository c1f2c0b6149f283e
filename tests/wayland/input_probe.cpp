// A window of the program's windowed style through the stand-in, on the driver the program
// would choose, that says on stderr, a line each, the input it gets: "key VK down repeat=0|1 alt=0|1"
// (alt: the left Alt key down in the key table as the program reads it), "key VK up",
// "button left down|up", "wheel DELTA", "raw DX,DY" (the raw mouse motion of one
// message), "active 0|1", "size W H" (its client area), "display W H" (WM_DISPLAYCHANGE), and once shown "token 0|1"
// (whether XDG_ACTIVATION_TOKEN is in its environment). Its right button hides the cursor over it, or shows it again:
// "cursor 0|1". It draws the scene's background, and ends with exit code 0 when its window is closed.
#include "win32.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool cursorShown = true;

void say(const char* format, long first, long second = 0, long third = 0)
{
    std::fprintf(stderr, format, first, second, third);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // NOTE: bit 30 of lParam is the key's state before the message: set on a repeat.
        BYTE keys[256];
        const bool alt = GetKeyboardState(keys) && (keys[VK_LMENU] & 0x80);
        say("key 0x%02lX down repeat=%ld alt=%ld", static_cast<long>(wParam), static_cast<long>(lParam >> 30 & 1),
            alt ? 1 : 0);
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        say("key 0x%02lX up", static_cast<long>(wParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        std::fprintf(stderr, "button left %s\n", message == WM_LBUTTONDOWN ? "down" : "up");
        break;
    case WM_RBUTTONDOWN:
        cursorShown = !cursorShown;
        ShowCursor(cursorShown ? TRUE : FALSE);
        say("cursor %ld", cursorShown ? 1 : 0);
        break;
    case WM_MOUSEWHEEL:
        say("wheel %ld", static_cast<SHORT>(HIWORD(wParam)));
        break;
    case WM_INPUT: {
        RAWINPUT input{};
        UINT size = sizeof input;
        if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) !=
                static_cast<UINT>(-1) &&
            input.header.dwType == RIM_TYPEMOUSE)
            say("raw %ld,%ld", input.data.mouse.lLastX, input.data.mouse.lLastY);
        break;
    }
    case WM_ACTIVATE:
        say("active %ld", LOWORD(wParam) != WA_INACTIVE ? 1 : 0);
        break;
    case WM_SIZE:
        say("size %ld %ld", LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_DISPLAYCHANGE:
        say("display %ld %ld", LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    std::fflush(stderr);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "InputProbe";
    if (!RegisterClassExA(&windowClass))
        return 1;
    RECT outer{0, 0, 960, 540};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    HWND window = CreateWindowExA(0, "InputProbe", "Input probe", style, 0, 0, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    // With alpha: weston's screenshots take the unused byte of a buffer without alpha for alpha.
    wanted.cColorBits = 24;
    wanted.cAlphaBits = 8;
    const int format = ChoosePixelFormat(dc, &wanted);
    HGLRC context = format && SetPixelFormat(dc, format, &wanted) ? wglCreateContext(dc) : nullptr;
    if (!context || !wglMakeCurrent(dc, context))
        return 1;
    RAWINPUTDEVICE mouse{};
    mouse.usUsagePage = 0x01;  // generic desktop
    mouse.usUsage = 0x02;      // mouse
    mouse.hwndTarget = window;
    if (!RegisterRawInputDevices(&mouse, 1, sizeof mouse))
        return 1;
    ShowWindow(window, SW_SHOW);
    say("token %ld", std::getenv("XDG_ACTIVATION_TOKEN") ? 1 : 0);
    MSG message;
    for (;;) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                wglMakeCurrent(nullptr, nullptr);
                wglDeleteContext(context);
                return static_cast<int>(message.wParam);
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        glClearColor(0.3f, 0.5f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}
