// Records what a Win32 program learns of the monitors: the screen metrics, every monitor's
// rectangle, where the program's centred half-screen window and its full-screen form land,
// and the messages a top-level window receives when the monitor layout changes.
//   monitor_probe [--external]   -> "== step" lines, "metric", "monitor", "window" and message lines
// With --external the probe waits at the steps named "external ..." until the file
// Z:\tmp\monitor-probe\NAME exists, so that a script can change the layout from outside.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Set by main only once CreateWindowExA has returned, so it is still null while procedure logs the
// creation messages. That is why procedure works with its own hwnd, while the placing and printing
// functions use this handle.
HWND window = nullptr;
bool external = false;

// Creation, the return from full screen and AdjustWindowRectEx all share these two styles. If they
// differed, the computed frame would not fit the real one and the client area would miss its size.
constexpr DWORD windowedStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowedExStyle = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

BOOL CALLBACK printMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO info{};
    // GetMonitorInfoA needs the size filled in beforehand, since it tells the structure's versions
    // apart.
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    std::printf("monitor %ld,%ld,%ld,%ld work %ld,%ld,%ld,%ld%s\n", info.rcMonitor.left, info.rcMonitor.top,
                info.rcMonitor.right, info.rcMonitor.bottom, info.rcWork.left, info.rcWork.top, info.rcWork.right,
                info.rcWork.bottom, info.dwFlags & MONITORINFOF_PRIMARY ? " primary" : "");
    // TRUE keeps the enumeration going; FALSE would end it after this monitor.
    return TRUE;
}

void printMetrics()
{
    // The screen size is the primary monitor's alone. The virtual screen bounds all monitors, and
    // its origin turns negative when one lies to the left of the primary or above it.
    std::printf("metric screen %dx%d virtual %d,%d %dx%d monitors %d\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                GetSystemMetrics(SM_CMONITORS));
    EnumDisplayMonitors(nullptr, nullptr, printMonitor, 0);
    std::fflush(stdout);
}

void printWindow()
{
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // GetClientRect answers relative to the client area, so its left and top are zero and its
    // right and bottom are the size. The position on the screen has to come from ClientToScreen.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("window outer %ld,%ld,%ld,%ld client %ld,%ld %ldx%ld\n", outer.left, outer.top, outer.right,
                outer.bottom, origin.x, origin.y, client.right, client.bottom);
    std::fflush(stdout);
}

// Logs a message first and then hands it to DefWindowProcA, whether or not it was printed. The
// default handling of WM_WINDOWPOSCHANGED is what sends WM_SIZE and WM_MOVE, so those lines would
// vanish if it were not passed on.
LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DISPLAYCHANGE:
        std::printf("WM_DISPLAYCHANGE wParam=%llu lParam=%ldx%ld\n", static_cast<unsigned long long>(wParam),
                    static_cast<long>(LOWORD(lParam)), static_cast<long>(HIWORD(lParam)));
        break;
    case WM_SETTINGCHANGE:
        std::printf("WM_SETTINGCHANGE wParam=0x%llx\n", static_cast<unsigned long long>(wParam));
        break;
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        std::printf("WM_WINDOWPOSCHANGED pos=%d,%d,%d,%d flags=0x%x\n", position->x, position->y, position->cx,
                    position->cy, position->flags);
        break;
    }
    case WM_SIZE:
        std::printf("WM_SIZE wParam=%llu %dx%d\n", static_cast<unsigned long long>(wParam), LOWORD(lParam),
                    HIWORD(lParam));
        break;
    case WM_MOVE:
        // The words are signed: a window at x = -100 arrives as 65436, and the cast to short
        // restores -100.
        std::printf("WM_MOVE %d,%d\n", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    default:
        // Painting, hit testing and cursor messages would flood the log. Numbers from 0xC000 are
        // registered at run time and can differ between sessions, which would make logs hard to
        // compare.
        if (message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND || message == WM_NCHITTEST ||
            message == WM_SETCURSOR || message == WM_GETICON || message >= 0xC000)
            break;
        std::printf("0x%04x wParam=0x%llx\n", message, static_cast<unsigned long long>(wParam));
        break;
    }
    std::fflush(stdout);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    // The signed difference survives the wrap of GetTickCount: with end at 0x10 and the clock at
    // 0xFFFFFFF0 it is 32, so the loop goes on.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Sleeps until input arrives, but 20 ms at most, so that the deadline is also checked when
        // no messages come.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Gives up after 600 tries of about 50 ms, some 30 seconds, and returns in the same way as on
// success; the caller's next steps run in either case.
void waitForOutside(const char* step)
{
    std::string signal = std::string("Z:\\tmp\\monitor-probe\\") + step;
    // Spaces become hyphens, so "layout change" waits for a file named layout-change.
    for (char& c : signal)
        if (c == ' ')
            c = '-';
    for (int tries = 0; tries < 600; ++tries) {
        if (GetFileAttributesA(signal.c_str()) != INVALID_FILE_ATTRIBUTES)
            return;
        // Pumping instead of sleeping lets the window receive and log the layout messages while it
        // waits.
        pump(50);
    }
}

void step(const char* name)
{
    std::printf("== %s\n", name);
    std::fflush(stdout);
}

// The program's own placement: a client area half the primary, centred on it.
void placeCentred()
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920x1080 primary this gives a client area from 480,270 to 1440,810. AdjustWindowRectEx
    // then grows the rectangle outwards by the frame, leaving the client area where it was.
    RECT rect{(cx - cx / 2) / 2, (cy - cy / 2) / 2, 0, 0};
    rect.right = rect.left + cx / 2;
    rect.bottom = rect.top + cy / 2;
    AdjustWindowRectEx(&rect, windowedStyle, FALSE, windowedExStyle);
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void fullScreen(bool on)
{
    SetWindowLongA(window, GWL_EXSTYLE, on ? 0 : windowedExStyle);
    // Neither style contains WS_VISIBLE, so this clears it, and SWP_SHOWWINDOW below brings it
    // back. SWP_FRAMECHANGED makes the window recompute its frame for the new styles.
    SetWindowLongA(window, GWL_STYLE, on ? WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN : windowedStyle);
    const HWND order = on ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(window, order, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    if (on)
        SetWindowPos(window, order, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
    else
        placeCentred();
}

}  // namespace

int main(int argc, char** argv)
{
    external = argc > 1 && std::string(argv[1]) == "--external";
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MonitorProbe";
    RegisterClassExA(&windowClass);
    // Created hidden and with no size; placeCentred gives it its rectangle before ShowWindow.
    window = CreateWindowExA(windowedExStyle, "MonitorProbe", "MonitorProbe", windowedStyle, 0, 0, 0, 0, nullptr,
                             nullptr, windowClass.hInstance, nullptr);

    step("start");
    printMetrics();
    step("centred");
    placeCentred();
    ShowWindow(window, SW_SHOW);
    // Each placement is followed by a pump, so that the messages it causes are logged under its
    // step before the resulting rectangle is printed.
    pump(500);
    printWindow();
    step("full screen");
    fullScreen(true);
    pump(500);
    printWindow();
    step("windowed");
    fullScreen(false);
    pump(500);
    printWindow();
    if (external) {
        step("external layout change");
        waitForOutside("layout change");
        // The signal may come before the layout messages have all arrived, so they get two more
        // seconds before the metrics are read.
        pump(2000);
        step("after the change");
        printMetrics();
        printWindow();
        step("full screen again");
        fullScreen(true);
        pump(500);
        printWindow();
        fullScreen(false);
        pump(300);
    }
    DestroyWindow(window);
    return 0;
}
