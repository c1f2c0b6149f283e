// Records what one top-level window of the program's windowed style receives from the keyboard
// while a script presses keys from outside through X (tools/record-keys.sh): key and character
// messages with their parameters, the keyboard menu's messages, activation and focus, and with
// each the thread's key state of the modifiers, so the platform model's key translation and its
// key state on a focus change can be checked against a real Win32 (Wine).
//   keyboard_probe STEP_FILE   -> one line per step ("== name") and per message
// A message line reads "WM_KEYDOWN posted wParam=0x41 lParam=0x1e0001 keys=..." where keys
// lists the modifiers that GetKeyState reports down (and, after "async", GetAsyncKeyState).
// The script names each step in STEP_FILE (a Windows path) before it acts; the probe prints
// the name when it sees it change.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND window = nullptr;
int defWindowProcDepth = 0;
MSG retrieved{};
bool retrievedPending = false;
std::string lastStep;
const char* stepFile = "";

struct Name {
    UINT value;
    const char* name;
};

constexpr Name messages[] = {
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_DEADCHAR, "WM_DEADCHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSDEADCHAR, "WM_SYSDEADCHAR"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
    {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_MENUCHAR, "WM_MENUCHAR"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
};

constexpr Name modifiers[] = {
    {VK_SHIFT, "SHIFT"},       {VK_LSHIFT, "LSHIFT"},     {VK_RSHIFT, "RSHIFT"}, {VK_CONTROL, "CONTROL"},
    {VK_LCONTROL, "LCONTROL"}, {VK_RCONTROL, "RCONTROL"}, {VK_MENU, "MENU"},     {VK_LMENU, "LMENU"},
    {VK_RMENU, "RMENU"},       {VK_RETURN, "RETURN"},     {VK_TAB, "TAB"},
};

const char* nameOf(UINT message)
{
    for (const Name& entry : messages)
        if (entry.value == message)
            return entry.name;
    return nullptr;
}

void printKeys()
{
    std::printf(" keys=");
    for (const Name& key : modifiers)
        if (GetKeyState(static_cast<int>(key.value)) & 0x8000)
            std::printf("%s,", key.name);
    std::printf(" async=");
    for (const Name& key : modifiers)
        if (GetAsyncKeyState(static_cast<int>(key.value)) & 0x8000)
            std::printf("%s,", key.name);
    std::printf(" numlock=%d", GetKeyState(VK_NUMLOCK) & 1);
}

LRESULT CALLBACK recordingProcedure(HWND target, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool posted =
        retrievedPending && retrieved.hwnd == target && retrieved.message == message && retrieved.wParam == wParam;
    if (posted)
        retrievedPending = false;
    if (const char* name = nameOf(message)) {
        std::printf("%s %s%s wParam=0x%llx lParam=0x%llx", name, posted ? "posted" : "sent",
                    defWindowProcDepth ? " defwinproc" : "", static_cast<unsigned long long>(wParam),
                    static_cast<unsigned long long>(static_cast<DWORD>(lParam)));
        printKeys();
        std::printf("\n");
        std::fflush(stdout);
    }
    ++defWindowProcDepth;
    const LRESULT result = DefWindowProcA(target, message, wParam, lParam);
    --defWindowProcDepth;
    return result;
}

LRESULT CALLBACK noteRetrieved(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        retrieved = *reinterpret_cast<const MSG*>(lParam);
        retrievedPending = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs from a thread timer, so it goes on inside modal loops (the keyboard menu) as well.
void CALLBACK noteStep(HWND, UINT, UINT_PTR, DWORD)
{
    char name[200] = {};
    if (FILE* file = std::fopen(stepFile, "rb")) {
        const std::size_t length = std::fread(name, 1, sizeof name - 1, file);
        std::fclose(file);
        while (length && (name[std::strlen(name) - 1] == '\n' || name[std::strlen(name) - 1] == '\r'))
            name[std::strlen(name) - 1] = 0;
    }
    if (!*name || lastStep == name)
        return;
    lastStep = name;
    std::printf("== %s", name);
    printKeys();
    std::printf("\n");
    std::fflush(stdout);
    if (lastStep == "end")
        PostQuitMessage(0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    stepFile = argv[1];
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "KeyboardProbe";
    if (!RegisterClassExA(&windowClass))
        return 1;
    constexpr DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    window = CreateWindowExA(WS_EX_OVERLAPPEDWINDOW, "KeyboardProbe", "KeyboardProbe", style, 100, 100, 400, 300,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWDEFAULT);
    SetWindowsHookExA(WH_GETMESSAGE, noteRetrieved, nullptr, GetCurrentThreadId());
    SetTimer(nullptr, 0, 50, noteStep);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
