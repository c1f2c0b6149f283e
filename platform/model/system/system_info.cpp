// The process and system facts: GetModuleHandleA, GetCommandLineA, GetVersionExA,
// QueryPerformanceCounter, QueryPerformanceFrequency, GetLastError, SetLastError,
// GetSystemMetrics (the primary monitor, the virtual screen and the monitor count; other
// metrics answer 0), LoadIconA and LoadCursorA
// (the predefined resources only), MessageBoxA, and the runtime's __argc and __argv.
#include "platform/driver/window_driver.h"
#include "platform/model/core/core.h"
#include "platform/model/system/runtime.h"
#include "platform/model/system/system.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
// Both stay zero and null until setCommandLine fills them; extern "C" gives them unmangled names.
int __argc = 0;
char** __argv = nullptr;
}

namespace platform::model {
namespace {

// The one module of the process, as the handle value programs are usually loaded at.
const HMODULE programModule = reinterpret_cast<HMODULE>(0x400000);

// The joined text and the offset in it where the arguments after the program name begin. An
// offset, unlike a pointer, stays right when the string grows and moves.
struct CommandLine {
    std::string text;
    std::size_t argumentsStart = 0;
};

// In this file only SetLastError and resetSystem write it; the failure paths of the other
// functions here leave it as it was.
DWORD lastError = 0;

// Built on first use, so it is ready however early the program entry calls setCommandLine.
CommandLine& commandLine()
{
    static CommandLine line;
    return line;
}

// A space or tab brings quotes, and so does an empty argument, which would otherwise vanish
// between two separators: a b becomes "a b", and an empty one becomes "".
std::string quotedIfNeeded(const char* argument)
{
    const std::string text = argument;
    return text.find_first_of(" \t") == std::string::npos && !text.empty() ? text : '"' + text + '"';
}

// Predefined icons and cursors: a handle per resource number, for a null module only.
template <typename Handle>
Handle predefinedResource(HINSTANCE instance, LPCSTR name, std::uintptr_t base)
{
    // A null module and a name that is really a 16-bit number are both needed; a pointer to a
    // string gives null.
    if (instance || !IS_INTRESOURCE(name))
        return nullptr;
    // The same number gives the same handle each time and nothing is recorded. With base 0x10000,
    // IDI_APPLICATION (32512, 0x7F00) gives 0x17F00; numbers stay below 0x10000, so the icon and
    // cursor ranges cannot meet.
    return reinterpret_cast<Handle>(base + reinterpret_cast<ULONG_PTR>(name));
}

}  // namespace

void setCommandLine(int argc, char** argv)
{
    __argc = argc;
    __argv = argv;
    CommandLine& line = commandLine();
    // Starts afresh, so a second call replaces the text instead of adding to it.
    line = CommandLine{};
    for (int index = 0; index < argc; ++index) {
        if (index)
            line.text += ' ';
        // Measured after the separator is added and before the argument: for app, "a b" and c the
        // text is app "a b" c and the arguments start at 4.
        if (index == 1)
            line.argumentsStart = line.text.size();
        line.text += quotedIfNeeded(argv[index]);
    }
    // With no arguments the start is the terminating zero, so commandLineArguments answers an
    // empty string.
    if (argc < 2)
        line.argumentsStart = line.text.size();
}

// Points into the model's own text, so the pointer holds only until setCommandLine runs again.
char* commandLineArguments()
{
    CommandLine& line = commandLine();
    return line.text.data() + line.argumentsStart;
}

void resetSystem()
{
    lastError = 0;
}

}  // namespace platform::model

using namespace platform::model;

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    if (refused(StandIn::GetModuleHandleA))
        return nullptr;
    // Only a null name finds the program; any other name, even the program's own, counts as not
    // loaded.
    return moduleName ? nullptr : programModule;
}

LPSTR WINAPI GetCommandLineA()
{
    if (refused(StandIn::GetCommandLineA))
        return nullptr;
    return commandLine().text.data();
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA information)
{
    if (refused(StandIn::GetVersionExA))
        return FALSE;
    // The caller must fill in the size first, and it must match exactly: the larger
    // OSVERSIONINFOEXA is turned down.
    if (!information || information->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))
        return FALSE;
    // Only the major version comes from the driver; the rest is fixed, with an empty service pack
    // text.
    information->dwMajorVersion = platform::windowDriver().osMajorVersion();
    information->dwMinorVersion = 0;
    information->dwBuildNumber = 0;
    information->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(information->szCSDVersion, 0, sizeof information->szCSDVersion);
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (refused(StandIn::QueryPerformanceCounter) || !count)
        return FALSE;
    count->QuadPart = platform::windowDriver().performanceCounter();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (refused(StandIn::QueryPerformanceFrequency) || !frequency)
        return FALSE;
    frequency->QuadPart = platform::windowDriver().performanceFrequency();
    // The zero has already been written to the caller's variable when this answers FALSE.
    return frequency->QuadPart != 0;  // a host without a counter
}

DWORD WINAPI GetLastError()
{
    if (refused(StandIn::GetLastError))
        return 0;
    return lastError;
}

void WINAPI SetLastError(DWORD errorCode)
{
    if (refused(StandIn::SetLastError))
        return;
    lastError = errorCode;
}

int WINAPI GetSystemMetrics(int index)
{
    if (refused(StandIn::GetSystemMetrics))
        return 0;
    const std::vector<platform::Monitor> monitors = platform::windowDriver().monitors();
    // Must come before front(), which is undefined on an empty list.
    if (monitors.empty())
        return 0;
    const RECT& primary = monitors.front().rect;
    // The virtual screen is the smallest rectangle around all monitors, grown from the primary,
    // which is the first in the driver's list. A primary of 0..1920 with a second monitor at
    // -1280..0 gives left -1280 and width 3200.
    RECT desktop = primary;
    for (const platform::Monitor& monitor : monitors) {
        desktop.left = std::min(desktop.left, monitor.rect.left);
        desktop.top = std::min(desktop.top, monitor.rect.top);
        desktop.right = std::max(desktop.right, monitor.rect.right);
        desktop.bottom = std::max(desktop.bottom, monitor.rect.bottom);
    }
    switch (index) {
    case SM_CXSCREEN:
        return primary.right - primary.left;
    case SM_CYSCREEN:
        return primary.bottom - primary.top;
    case SM_XVIRTUALSCREEN:
        return desktop.left;
    case SM_YVIRTUALSCREEN:
        return desktop.top;
    case SM_CXVIRTUALSCREEN:
        return desktop.right - desktop.left;
    case SM_CYVIRTUALSCREEN:
        return desktop.bottom - desktop.top;
    case SM_CMONITORS:
        return static_cast<int>(monitors.size());
    default:
        return 0;
    }
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name)
{
    if (refused(StandIn::LoadIconA))
        return nullptr;
    return predefinedResource<HICON>(instance, name, 0x10000);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (refused(StandIn::LoadCursorA))
        return nullptr;
    return predefinedResource<HCURSOR>(instance, name, 0x20000);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // The caption goes along as the detail, so a call hook can refuse one particular box.
    if (refused(StandIn::MessageBoxA, caption))
        return 0;
    // The driver gets no null strings: a missing text becomes empty, a missing caption "Error".
    return platform::windowDriver().messageBox(owner, text ? text : "", caption ? caption : "Error", type);
}
