// The benchmark's Win32 ceiling: the shortest usual way to a 4-sample 3.2 core context
// (one helper window whose legacy context finds wglChoosePixelFormatARB and
// wglCreateContextAttribsARB), then a window of half the screen that only clears and swaps.
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

using ChoosePixelFormatARB = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
using CreateContextAttribsARB = HGLRC(WINAPI*)(HDC, HGLRC, const int*);
using SwapIntervalEXT = BOOL(WINAPI*)(int);

// Function pointers of any type travel through void (*)() on their way from PROC.
template <typename Function>
Function entryPoint(const char* name)
{
    // wglGetProcAddress needs a current context and gives null for a name it cannot find, so
    // callers test the result before calling it.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s failed\n", what);
    std::exit(1);
}

// Stays null until the second createWindow call returns, so that windowProc can tell the window
// that ends the program from the helper.
HWND mainWindow = nullptr;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both windows share this procedure. Without the comparison, destroying the helper during
    // start-up would queue a WM_QUIT and the message loop would end before the first frame.
    if (message == WM_DESTROY && window == mainWindow) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Used to pick the helper's pixel format, and passed again when the main window's format is set,
// where the format index decides.
PIXELFORMATDESCRIPTOR descriptor()
{
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    return wanted;
}

HWND createWindow(DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExA(0, "BenchClear", "Win32 clear", style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Each window keeps a device context of its own, so WinMain can fetch dc once and draw through
    // it in every frame.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "BenchClear";
    if (!RegisterClassExA(&windowClass))
        fail("RegisterClassExA");

    // A window's pixel format can be set only once, so the legacy context gets this throwaway
    // window, which is never shown.
    const HWND helper = createWindow(WS_OVERLAPPEDWINDOW, 0, 0, 1, 1);
    const HDC helperDC = GetDC(helper);
    const PIXELFORMATDESCRIPTOR wanted = descriptor();
    if (!SetPixelFormat(helperDC, ChoosePixelFormat(helperDC, &wanted), &wanted))
        fail("SetPixelFormat");
    const HGLRC legacy = wglCreateContext(helperDC);
    if (!legacy || !wglMakeCurrent(helperDC, legacy))
        fail("wglCreateContext");
    // Both lookups rely on the legacy context made current just above.
    const auto choose = entryPoint<ChoosePixelFormatARB>("wglChoosePixelFormatARB");
    const auto create = entryPoint<CreateContextAttribsARB>("wglCreateContextAttribsARB");
    if (!choose || !create)
        fail("wglGetProcAddress");

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT frame{0, 0, screenWidth / 2, screenHeight / 2};
    // Grows the rectangle so that the client area, not the outer frame, is half the screen: 960 x
    // 540 on 1920 x 1080. Its left and top turn negative, so the outer size is taken as
    // differences.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const HWND window = mainWindow =
        createWindow(WS_OVERLAPPEDWINDOW, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height);
    const HDC dc = GetDC(window);
    // Name and value pairs, ended by a single 0.
    const int formatAttributes[] = {0x2001, 1,  0x2010, 1, 0x2011, 1, 0x2014, 24, 0x201B, 8,
                                    0x2022, 24, 0x2023, 8, 0x2041, 1, 0x2042, 4,  0};
    int format = 0;
    UINT count = 0;
    // The call can succeed and still find no match, so count is tested too before format is used.
    if (!choose(helperDC, formatAttributes, nullptr, 1, &format, &count) || count == 0)
        fail("wglChoosePixelFormatARB");
    if (!SetPixelFormat(dc, format, &wanted))
        fail("SetPixelFormat");
    const int contextAttributes[] = {0x2091, 3, 0x2092, 2, 0x2094, 2, 0x9126, 1, 0};
    const HGLRC context = create(dc, nullptr, contextAttributes);
    if (!context)
        fail("wglCreateContextAttribsARB");
    // The legacy context has served its purpose once the new one exists. It is unbound before it
    // is deleted, and the helper's device context is released while its window still exists.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(legacy);
    ReleaseDC(helper, helperDC);
    DestroyWindow(helper);
    if (!wglMakeCurrent(dc, context))
        fail("wglMakeCurrent");
    // Looked up again only now because the interval applies to the current context. If the entry
    // point is missing, the program carries on with the default interval.
    if (const auto interval = entryPoint<SwapIntervalEXT>("wglSwapIntervalEXT"))
        interval(0);

    ShowWindow(window, SW_SHOWDEFAULT);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    for (;;) {
        MSG message;
        // PeekMessageA returns at once when the queue is empty, so drawing never waits for input.
        // The exit code is the 0 that windowProc posts.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // glClear ignores the viewport, so a resized window is still cleared whole without
        // handling WM_SIZE.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        SwapBuffers(dc);
    }
}
