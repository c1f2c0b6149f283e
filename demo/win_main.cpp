// The program entry: runs the demo scene with the best multisampling the driver offers, in
// a window, and ends the process with run's result.
#include "demo/demo.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Demo demo;
    demo.samples = -1;
    demo.startFullScreen = false;
    return demo.run();
}
