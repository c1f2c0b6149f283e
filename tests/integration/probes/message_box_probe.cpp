// Shows one message box through the stand-in and ends with the button it answered. The text
// is two short lines, or with PROBE_TEXT=many-lines 40,000 lines, or with PROBE_TEXT=long-line
// one line of 200,000 characters without a space.
#include "win32.h"

#include <cstdlib>
#include <string>

namespace {

std::string probeText()
{
    const char* kind = std::getenv("PROBE_TEXT");
    const std::string chosen = kind ? kind : "";
    std::string text;
    if (chosen == "many-lines") {
        for (int line = 1; line <= 40000; ++line)
            text += "0:" + std::to_string(line) + "(1): error: `undeclared" + std::to_string(line) + "' undeclared\n";
    } else if (chosen == "long-line") {
        for (int digit = 0; digit < 200000; ++digit)
            text += static_cast<char>('0' + digit % 10);
    } else {
        text = "first line\nsecond line";
    }
    return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return MessageBoxA(nullptr, probeText().c_str(), "Probe caption", MB_OK | MB_ICONERROR);
}
