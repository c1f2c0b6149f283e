// The program entry: runs Orbit in a window and ends the process with run's result.
#include "orbit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Orbit orbit;
    return orbit.run();
}
