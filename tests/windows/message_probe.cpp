// Records the messages that two top-level windows of the program's windowed style receive
// while the probe shows, minimises, restores and switches them and feeds them keys and a
// click, so the platform model's sequences can be checked against a real Win32 (Wine).
//   message_probe [--external]   -> one line per step ("== name") and per message
// A message line reads "A WM_SIZE sent wParam=0x1 lParam=0x0": the window (A or B), the
// message, "posted" when it came from the queue or "sent", "defwinproc" when it arrived
// inside DefWindowProcA, and its parameters. With --external the probe also waits at the
// steps named "external ..." until the file Z:\tmp\message-probe\NAME exists, so that a
// script can act on the windows from outside (a window manager's Alt+Tab, an X click).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Both stay null until CreateWindowExA returns, so messages sent while a window is being created
// carry "?" as their window.
HWND windowA = nullptr;
HWND windowB = nullptr;
bool external = false;

// The last message taken from the queue by any loop (ours or a modal one), until a window
// procedure has seen it.
MSG retrieved{};
// Cleared at the first match, so that a message sent later with the same number and wParam is not
// taken for the queued one.
bool retrievedPending = false;
// A counter rather than a flag, because DefWindowProcA sends further messages that enter the
// procedure again before the outer call returns.
int defWindowProcDepth = 0;
int procedureDepth = 0;

struct Name {
    UINT message;
    const char* name;
};

// Searched by printName from the top. A message without a row is still logged, by its number.
constexpr Name names[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUERYOPEN, "WM_QUERYOPEN"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
    {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MENUCHAR, "WM_MENUCHAR"},
    {WM_ENTERIDLE, "WM_ENTERIDLE"},
    {WM_UNINITMENUPOPUP, "WM_UNINITMENUPOPUP"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_STYLECHANGING, "WM_STYLECHANGING"},
    {WM_STYLECHANGED, "WM_STYLECHANGED"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
};

// Messages that say nothing about placement, activation or keys: painting, hit testing,
// cursor shapes, icons, the input method.
bool isNoise(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_GETICON:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETOBJECT:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
    case WM_TIMER:
    case 0x0090 /* WM_UAHDESTROYWINDOW */:
    case WM_DWMNCRENDERINGCHANGED:
    case WM_CTLCOLORMSGBOX:
    case WM_PRINTCLIENT:
        return true;
    default:
        // Registered messages get their numbers at run time, so their lines would not compare
        // between runs.
        return message >= 0xC000;  // registered messages
    }
}

void printName(UINT message)
{
    for (const Name& entry : names)
        if (entry.message == message) {
            std::printf("%s", entry.name);
            return;
        }
    std::printf("0x%04x", message);
}

// "?" covers a window of another kind and, once both windows exist, a null handle, as when neither
// is active.
const char* tag(HWND window)
{
    if (window == windowA)
        return "A";
    if (window == windowB)
        return "B";
    return "?";
}

// Logs first and calls DefWindowProcA afterwards, so the messages that the default handling sends
// appear below the one that caused them.
LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A queued message is recognised by comparing it with what noteRetrieved kept. For Escape the
    // hook notes WM_KEYDOWN with wParam 0x1b, DispatchMessageA then delivers the same three
    // values, and the line says "posted". A call nested in another is tagged "sent" whatever was
    // retrieved.
    const bool posted = procedureDepth == 0 && retrievedPending && retrieved.hwnd == window &&
                        retrieved.message == message && retrieved.wParam == wParam;
    if (posted)
        retrievedPending = false;
    // Noise is left out of the log alone: it has already used up its retrieved record above, and
    // it still gets its default handling below.
    if (!isNoise(message)) {
        std::printf("%s ", tag(window));
        printName(message);
        std::printf(" %s%s wParam=0x%llx lParam=0x%llx", posted ? "posted" : "sent",
                    defWindowProcDepth ? " defwinproc" : "", static_cast<unsigned long long>(wParam),
                    static_cast<unsigned long long>(lParam));
        // For these two messages lParam points to a WINDOWPOS; for others it must not be read as
        // one. In WM_WINDOWPOSCHANGING the values are those proposed before the default handling,
        // which may still adjust them.
        if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED) {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
            std::printf(" pos=%d,%d,%d,%d flags=0x%x", position->x, position->y, position->cx, position->cy,
                        position->flags);
        }
        // Sampled before the default handling: on a WM_ACTIVATE line the focus is the one from
        // before DefWindowProcA sets it.
        std::printf(" active=%s focus=%s iconic=%d\n", tag(GetActiveWindow()), tag(GetFocus()),
                    IsIconic(window) ? 1 : 0);
        std::fflush(stdout);
    }
    ++procedureDepth;
    ++defWindowProcDepth;
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    --defWindowProcDepth;
    --procedureDepth;
    return result;
}

LRESULT CALLBACK noteRetrieved(int code, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message in the queue is passed over, since the same message will be
    // retrieved again when it is really removed.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        retrieved = *reinterpret_cast<const MSG*>(lParam);
        // This replaces a record that no procedure has used, such as the thread timer's WM_TIMER,
        // which goes to its callback instead of a window.
        retrievedPending = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Injects the keys in the order given, into whichever window has the focus. Each list must release
// what it presses, or the key stays down for the steps that follow.
void sendKeys(std::initializer_list<std::pair<WORD, bool>> keys)
{
    for (const auto& [key, down] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        // The scan code ends up in bits 16 to 23 of the message's lParam: Escape has scan code 1,
        // so a single press gives 0x10001.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
    }
}

void clickAt(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    // The cursor has to be moved first, because the button events carry no position and act where
    // it stands.
    SetCursorPos(centre.x, centre.y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof inputs[0]);
}

struct Step {
    const char* name;
    void (*action)();
};

// The order matters, as each step starts from the state the one before left: restoring needs the
// minimised window, and the second Escape follows whatever the first one ended. Alt+F4 stands last
// because its default handling destroys the window that has the focus.
const Step steps[] = {
    {"show A (SW_SHOWDEFAULT)", [] { ShowWindow(windowA, SW_SHOWDEFAULT); }},
    {"minimise A (SW_MINIMIZE)", [] { ShowWindow(windowA, SW_MINIMIZE); }},
    {"restore A (SW_RESTORE)", [] { ShowWindow(windowA, SW_RESTORE); }},
    {"minimise A (WM_SYSCOMMAND SC_MINIMIZE)", [] { SendMessageA(windowA, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
    {"restore A (WM_SYSCOMMAND SC_RESTORE)", [] { SendMessageA(windowA, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"show B (SW_SHOW)", [] { ShowWindow(windowB, SW_SHOW); }},
    {"activate A (SetForegroundWindow)", [] { SetForegroundWindow(windowA); }},
    {"minimise A with B shown (SW_MINIMIZE)", [] { ShowWindow(windowA, SW_MINIMIZE); }},
    {"restore A with B shown (SW_RESTORE)", [] { ShowWindow(windowA, SW_RESTORE); }},
    {"click B", [] { clickAt(windowB); }},
    {"click A", [] { clickAt(windowA); }},
    {"tap Alt",
     [] {
         sendKeys({{VK_MENU, true}, {VK_MENU, false}});
     }},
    {"Escape",
     [] {
         sendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
     }},
    {"Escape again",
     [] {
         sendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
     }},
    {"Alt+Enter",
     [] {
         sendKeys({{VK_MENU, true}, {VK_RETURN, true}, {VK_RETURN, false}, {VK_MENU, false}});
     }},
    {"Alt+Space",
     [] {
         // The action returns once the input is queued. The menu opens later, from the message
         // loop, and the next steps reach it through the timer.
         sendKeys({{VK_MENU, true}, {VK_SPACE, true}, {VK_SPACE, false}, {VK_MENU, false}});
     }},
    {"Escape in the system menu",
     [] {
         sendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
     }},
    {"Escape again in the system menu",
     [] {
         sendKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
     }},
    {"external minimise A", nullptr},
    {"external activate A", nullptr},
    {"external Alt+Tab", nullptr},
    {"external click A", nullptr},
    {"external tap Alt", nullptr},
    {"external Escape", nullptr},
    {"external Escape again", nullptr},
    {"external hold Alt", nullptr},
    {"external Escape after the held Alt", nullptr},
    {"Alt+F4",
     [] {
         sendKeys({{VK_MENU, true}, {VK_F4, true}, {VK_F4, false}, {VK_MENU, false}});
     }},
};

std::size_t nextStep = 0;
bool waitingOutside = false;

bool isExternal(const Step& step)
{
    return step.action == nullptr;
}

// The name must begin with "external ". The rest becomes the file name with spaces as hyphens:
// "external tap Alt" waits for tap-Alt in that directory.
std::string signalFile(const Step& step)
{
    std::string path = "Z:\\tmp\\message-probe\\";
    for (const char* c = step.name + std::strlen("external "); *c; ++c)
        path += *c == ' ' ? '-' : *c;
    return path;
}

// Runs from a thread timer, so the script goes on inside modal loops (menus) as well.
void CALLBACK runNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    // nextStep still points at the external step here. A file already present when the step begins
    // ends the wait at the next tick.
    if (waitingOutside) {
        if (GetFileAttributesA(signalFile(steps[nextStep]).c_str()) == INVALID_FILE_ATTRIBUTES)
            return;
        waitingOutside = false;
        ++nextStep;
    }
    // The bound is tested before the step is read. Without --external this passes over all the
    // external steps in one tick and goes on to Alt+F4.
    while (nextStep < sizeof steps / sizeof steps[0] && isExternal(steps[nextStep]) && !external)
        ++nextStep;
    if (nextStep == sizeof steps / sizeof steps[0]) {
        std::printf("== end\n");
        std::fflush(stdout);
        PostQuitMessage(0);
        return;
    }
    const Step& step = steps[nextStep];
    // The heading goes out before the action because ShowWindow and SendMessageA deliver messages
    // before they return, and those lines belong under it.
    std::printf("== %s\n", step.name);
    std::fflush(stdout);
    if (isExternal(step)) {
        waitingOutside = true;
        return;
    }
    step.action();
    // Advanced after the action, so an action must not run a message loop itself: the timer would
    // start the same step again.
    ++nextStep;
}

HWND createProbeWindow(const char* title, int x)
{
    constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Without WS_VISIBLE the window starts hidden, which leaves the first showing to a step. At x
    // 100 and 700 with width 400, A ends at 500 and B lies clear of it, so a click at either
    // centre meets the intended window.
    return CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, "MessageProbe", title, style, x, 100, 400, 300, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    external = argc == 2 && std::strcmp(argv[1], "--external") == 0;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "MessageProbe";
    if (!RegisterClassExA(&windowClass))
        return 1;
    std::printf("== create A and B (hidden)\n");
    windowA = createProbeWindow("ProbeA", 100);
    windowB = createProbeWindow("ProbeB", 700);
    if (!windowA || !windowB)
        return 1;

    SetWindowsHookExA(WH_GETMESSAGE, noteRetrieved, nullptr, GetCurrentThreadId());
    // The 700 ms between ticks give the queued input of one step time to arrive before the next
    // heading is printed.
    SetTimer(nullptr, 0, 700, runNextStep);
    MSG message{};
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1. Destroying a window does
    // not end it, since the procedure posts no quit message.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Makes the character messages out of the key messages; without it the log would have no
        // WM_CHAR or WM_SYSCHAR from this loop.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
