// A program on the null driver links and runs: the model works, and every call that needs
// the host fails as the platform reports failure. Exits 0 when each answer is the platform's.
#include "win32.h"

#include <cstdio>

namespace {

int failures = 0;

void expect(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "null driver: %s\n", what);
    ++failures;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "NullDriverClass";
    expect(RegisterClassExA(&windowClass) != 0, "a window class registers");
    expect(CreateWindowExA(0, "NullDriverClass", "null", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr, instance,
                           nullptr) == nullptr,
           "no window is created");
    expect(UnregisterClassA("NullDriverClass", instance), "the class unregisters");
    expect(GetSystemMetrics(SM_CXSCREEN) == 0, "the screen has no size");
    LARGE_INTEGER frequency{};
    expect(!QueryPerformanceFrequency(&frequency), "there is no performance counter");
    expect(wglGetProcAddress("glCreateProgram") == nullptr, "no GL entry point without a context");
    expect(MessageBoxA(nullptr, "text", "caption", MB_OK) == 0, "no message box is shown");
    PostQuitMessage(3);
    MSG message{};
    expect(GetMessageA(&message, nullptr, 0, 0) == 0 && message.wParam == 3, "the queue works without a host");
    return failures;
}
