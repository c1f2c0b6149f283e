// Records what WGL_EXT_swap_control answers on a real Win32: whether it is offered, the
// interval before any is set, the answers to negative and large intervals and with no context
// current, and whether the interval follows the window or the context.
//   swap_interval_probe   -> "name: value" lines
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

using SwapInterval = BOOL(WINAPI*)(int);
using GetSwapInterval = int(WINAPI*)();
using ExtensionsString = const char*(WINAPI*)(HDC);

// Needs a current context, because wglGetProcAddress resolves entry points for the context current
// on the calling thread. A name the driver does not know comes back as null, which the callers
// test for.
template <typename Function>
Function lookUp(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// The class must be registered first. Each call asks for the same pixel format, which is what lets
// one context be made current on either window later. The DC is not released: with CS_OWNDC a
// later GetDC on the window returns the same one, format included.
HWND makeWindow()
{
    HWND window = CreateWindowExA(0, "swap_interval_probe", "swap interval probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    descriptor.cDepthBits = 16;
    // A window's pixel format can be set only once, and wglCreateContext needs it in place.
    SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor);
    return window;
}

// Makes one set call and prints its result, its error and the interval read back. The read shows
// whether a refused value left the old interval standing.
void printSet(const char* label, SwapInterval set, GetSwapInterval get, int interval)
{
    // Cleared so that an error left by an earlier call is not taken for this one's.
    SetLastError(0);
    const BOOL result = set(interval);
    // Saved before get() and printf run, since either could change it.
    const DWORD error = GetLastError();
    std::printf("%s: set(%d)=%d error=%lu get=%d\n", label, interval, result, error, get());
}

}  // namespace

int main()
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "swap_interval_probe";
    RegisterClassA(&windowClass);
    HWND first = makeWindow(), second = makeWindow();
    HDC firstDC = GetDC(first), secondDC = GetDC(second);
    // Two contexts on the first window and a second window for the first context: the pairs needed
    // to tell whether the interval follows the window or the context.
    HGLRC one = wglCreateContext(firstDC), other = wglCreateContext(firstDC);
    wglMakeCurrent(firstDC, one);

    const auto extensions = lookUp<ExtensionsString>("wglGetExtensionsStringARB");
    const char* names = extensions ? extensions(firstDC) : "";
    std::printf("extension string lists WGL_EXT_swap_control: %s\n",
                std::strstr(names, "WGL_EXT_swap_control") ? "yes" : "no");
    std::printf("extension string lists WGL_EXT_swap_control_tear: %s\n",
                std::strstr(names, "WGL_EXT_swap_control_tear") ? "yes" : "no");
    const auto set = lookUp<SwapInterval>("wglSwapIntervalEXT");
    const auto get = lookUp<GetSwapInterval>("wglGetSwapIntervalEXT");
    std::printf("wglSwapIntervalEXT: %s\nwglGetSwapIntervalEXT: %s\n", set ? "present" : "null",
                get ? "present" : "null");
    if (!set || !get)
        return 1;
    // Has to come before the first set, or the driver's initial value is lost.
    std::printf("default: get=%d\n", get());
    printSet("zero", set, get, 0);
    printSet("negative one", set, get, -1);
    printSet("negative two", set, get, -2);
    printSet("two", set, get, 2);
    printSet("large", set, get, 1000);
    printSet("zero again", set, get, 0);
    SwapBuffers(firstDC);
    std::printf("after a swap: get=%d\n", get());

    // The first window last had 0 set under the first context. Reading 0 here points to an
    // interval kept by the window, reading the default to one kept by the context.
    wglMakeCurrent(firstDC, other);
    std::printf("other context on the same window: get=%d\n", get());
    wglMakeCurrent(secondDC, one);
    std::printf("same context on another window: get=%d\n", get());
    printSet("set on the other window", set, get, 3);
    // The other window was just given 3. Getting 3 here means the interval travelled with the
    // context, getting 0 that the first window kept its own.
    wglMakeCurrent(firstDC, one);
    std::printf("back on the first window: get=%d\n", get());
    // 5 is a marker: when the context is current again, 5 shows that the set(1) made without a
    // context had no effect, and 1 that it took hold.
    printSet("before releasing", set, get, 5);

    wglMakeCurrent(nullptr, nullptr);
    SetLastError(0);
    std::printf("no context: get=%d error=%lu\n", get(), GetLastError());
    printSet("no context", set, get, 1);
    wglMakeCurrent(firstDC, one);
    std::printf("current again after setting with none: get=%d\n", get());

    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(one);
    wglDeleteContext(other);
    DestroyWindow(first);
    DestroyWindow(second);
    return 0;
}
