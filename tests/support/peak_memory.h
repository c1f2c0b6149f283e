// The peak resident memory of the process while a call runs, for tests that bound what an
// input may cost (Linux: /proc/self/status and the peak reset through clear_refs).
#pragma once

#include <fstream>
#include <string>

// The peak resident memory that a call adds, in MB.
template <typename Call>
double peakMegabytesOf(Call call)
{
    const auto statusKilobytes = [](const char* field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::stol(line.substr(line.find(':') + 1));
        return -1L;
    };
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the current size
    const long before = statusKilobytes("VmRSS:");
    call();
    return (statusKilobytes("VmHWM:") - before) / 1024.0;
}
