// A window of the program's windowed style, shown through the stand-in; once the host has
// settled it, reports on stderr what GetWindowRect and GetClientRect say:
// "outer=L,T,R,B client=W,H", and keeps the window a while for the test to compare with the
// frame the window manager drew.
#include "win32.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

void pumpMessagesFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    MSG message;
    while (std::chrono::steady_clock::now() < end) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    constexpr DWORD exStyle = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "WindowRectProbe";
    if (!RegisterClassExA(&windowClass))
        return 1;
    HWND window = CreateWindowExA(exStyle, "WindowRectProbe", "Window rect probe", style, 0, 0, 0, 0, nullptr, nullptr,
                                  instance, nullptr);
    if (!window)
        return 1;
    RECT outer{480, 270, 1440, 810};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    MoveWindow(window, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
    ShowWindow(window, SW_SHOW);
    // The window manager frames the window some time after it is shown.
    pumpMessagesFor(1500);
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    std::fprintf(stderr, "outer=%ld,%ld,%ld,%ld client=%ld,%ld\n", static_cast<long>(outer.left),
                 static_cast<long>(outer.top), static_cast<long>(outer.right), static_cast<long>(outer.bottom),
                 static_cast<long>(client.right), static_cast<long>(client.bottom));
    std::fflush(stderr);
    pumpMessagesFor(3000);
    return 0;
}
