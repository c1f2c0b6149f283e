// Stand-in declarations of the KERNEL32 operations the system uses: module handle,
// version, performance counter, and the runtime library's parsed command line.
// No files, threads or memory; of the error codes only those the stand-in sets.
#pragma once

#include "types.h"

#define VER_PLATFORM_WIN32_NT 2
#define ERROR_INVALID_DATA 13L

extern "C" {
// The command line as the runtime library parses it before WinMain runs.
extern int __argc;
extern char** __argv;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
LPSTR WINAPI GetCommandLineA();
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA versionInformation);
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* performanceCount);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);

// The program's GUI entry point, written by the system.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
