// The process entry of the stand-in: what the platform's runtime does before WinMain.
// It parses nothing itself: the host's argument vector is the runtime's __argc / __argv.
#include "platform/model/system/runtime.h"
#include "win32.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    platform::model::setCommandLine(argc, argv);
    // NOTE: exit, not a return: in a browser main has long returned to the page (ASYNCIFY) when
    // WinMain ends, and only exit reports its code there.
    std::exit(WinMain(GetModuleHandleA(nullptr), nullptr, platform::model::commandLineArguments(), SW_SHOWDEFAULT));
}
