// A Windows-side observer for the tests under Wine: it finds a top-level window by its
// title and reports what the Win32 API says of it, so the shell tests can compare.
//   window_probe wait TITLE SECONDS   -> "class=C client=X,Y,W,H screen=W,H" once visible
//   window_probe text TITLE           -> the texts of the window's static controls, one per line
//   window_probe bitmap PATH          -> "status=N": what GdipCreateBitmapFromFile answers for PATH
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND findVisible(const char* title)
{
    HWND window = FindWindowA(nullptr, title);
    return window && IsWindowVisible(window) ? window : nullptr;
}

int wait(const char* title, double seconds)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < seconds * 1000; Sleep(100)) {
        HWND window = findVisible(title);
        if (!window)
            continue;
        char className[256] = {};
        GetClassNameA(window, className, sizeof className);
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        std::printf("class=%s client=%ld,%ld,%ld,%ld screen=%d,%d\n", className, origin.x, origin.y,
                    client.right - client.left, client.bottom - client.top, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    std::fprintf(stderr, "window_probe: no visible window titled \"%s\"\n", title);
    return 1;
}

BOOL CALLBACK printStaticText(HWND child, LPARAM)
{
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        char text[4096] = {};
        GetWindowTextA(child, text, sizeof text);
        if (text[0])
            std::printf("%s\n", text);
    }
    return TRUE;
}

int text(const char* title)
{
    HWND window = findVisible(title);
    if (!window) {
        std::fprintf(stderr, "window_probe: no visible window titled \"%s\"\n", title);
        return 1;
    }
    EnumChildWindows(window, printStaticText, 0);
    return 0;
}

}  // namespace

int bitmapStatus(const char* path)
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    wchar_t widePath[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
    Gdiplus::GpBitmap* bitmap = nullptr;
    const Gdiplus::GpStatus status = Gdiplus::DllExports::GdipCreateBitmapFromFile(widePath, &bitmap);
    std::printf("status=%d\n", static_cast<int>(status));
    if (bitmap)
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "wait") == 0)
        return wait(argv[2], std::atof(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "text") == 0)
        return text(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "bitmap") == 0)
        return bitmapStatus(argv[2]);
    std::fprintf(stderr, "usage: window_probe wait TITLE SECONDS | text TITLE | bitmap PATH\n");
    return 2;
}
