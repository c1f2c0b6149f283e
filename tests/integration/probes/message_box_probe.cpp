// Shows one message box through the stand-in and ends with the button it answered.
#include "win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return MessageBoxA(nullptr, "first line\nsecond line", "Probe caption", MB_OK | MB_ICONERROR);
}
