// Every function of the stand-in, listed once: the names that a call hook sees and that a
// test may make fail. The model's functions name themselves by these enumerators, so a
// name missing from the list does not build.
#pragma once

#include "win32/gl11_functions.inc"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string_view>

// clang-format off
#define PLATFORM_STAND_IN_FUNCTIONS(X) \
    X(AdjustWindowRectEx) \
    X(ChoosePixelFormat) \
    X(CreateWindowExA) \
    X(DefWindowProcA) \
    X(DescribePixelFormat) \
    X(DestroyWindow) \
    X(DispatchMessageA) \
    X(GdipAlloc) \
    X(GdipBitmapLockBits) \
    X(GdipBitmapUnlockBits) \
    X(GdipCreateBitmapFromFile) \
    X(GdipDisposeImage) \
    X(GdipFree) \
    X(GdipGetImageHeight) \
    X(GdipGetImageWidth) \
    X(GdipImageRotateFlip) \
    X(GdiplusShutdown) \
    X(GdiplusStartup) \
    X(GetActiveWindow) \
    X(GetAsyncKeyState) \
    X(GetClassNameA) \
    X(GetClientRect) \
    X(GetCommandLineA) \
    X(GetDC) \
    X(GetFocus) \
    X(GetForegroundWindow) \
    X(GetKeyState) \
    X(GetKeyboardState) \
    X(GetLastError) \
    X(GetMessageA) \
    X(GetModuleHandleA) \
    X(GetPixelFormat) \
    X(GetRawInputData) \
    X(GetSystemMetrics) \
    X(GetVersionExA) \
    X(GetWindowLongA) \
    X(GetWindowLongPtrA) \
    X(GetWindowRect) \
    X(GetWindowTextA) \
    X(IsIconic) \
    X(IsWindow) \
    X(IsWindowVisible) \
    X(LoadCursorA) \
    X(LoadIconA) \
    X(MessageBoxA) \
    X(MoveWindow) \
    X(PeekMessageA) \
    X(PostMessageA) \
    X(PostQuitMessage) \
    X(QueryPerformanceCounter) \
    X(QueryPerformanceFrequency) \
    X(RegisterClassExA) \
    X(RegisterRawInputDevices) \
    X(ReleaseDC) \
    X(SendMessageA) \
    X(SetLastError) \
    X(SetPixelFormat) \
    X(SetRect) \
    X(SetWindowLongA) \
    X(SetWindowLongPtrA) \
    X(SetWindowPos) \
    X(SetWindowTextA) \
    X(ShowCursor) \
    X(ShowWindow) \
    X(SwapBuffers) \
    X(TranslateMessage) \
    X(UnregisterClassA) \
    X(UpdateWindow) \
    X(WaitMessage) \
    X(WindowFromDC) \
    X(wglChoosePixelFormatARB) \
    X(wglCreateContext) \
    X(wglCreateContextAttribsARB) \
    X(wglDeleteContext) \
    X(wglGetCurrentContext) \
    X(wglGetCurrentDC) \
    X(wglGetExtensionsStringARB) \
    X(wglGetProcAddress) \
    X(wglGetSwapIntervalEXT) \
    X(wglMakeCurrent) \
    X(wglSwapIntervalEXT)
// clang-format on

namespace platform {

#define PLATFORM_STAND_IN_ENUMERATOR(name) name,
#define PLATFORM_GL11_ENUMERATOR(result, name, params, args) name,
enum class StandIn {
    PLATFORM_STAND_IN_FUNCTIONS(PLATFORM_STAND_IN_ENUMERATOR) PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_ENUMERATOR)
};
#undef PLATFORM_GL11_ENUMERATOR
#undef PLATFORM_STAND_IN_ENUMERATOR

// How many stand-in functions there are, counted from the lists.
#define PLATFORM_STAND_IN_ONE(name) +1
#define PLATFORM_GL11_ONE(result, name, params, args) +1
constexpr std::size_t standInCount =
    0 PLATFORM_STAND_IN_FUNCTIONS(PLATFORM_STAND_IN_ONE) PLATFORM_GL11_FUNCTIONS(PLATFORM_GL11_ONE);
#undef PLATFORM_GL11_ONE
#undef PLATFORM_STAND_IN_ONE

const char* nameOf(StandIn function);

// The function of this name; none when the stand-in has no function of that name.
std::optional<StandIn> standInNamed(std::string_view name);

// Writes the function's name.
std::ostream& operator<<(std::ostream& out, StandIn function);

}  // namespace platform
