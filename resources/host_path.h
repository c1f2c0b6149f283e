// The system's content paths use backslashes; std::ifstream on a host other than Windows
// needs them as forward slashes. The GDI+ stand-in converts the paths given to it itself.
#pragma once

#include <string>

inline std::string hostPath(const char* path)
{
    std::string converted(path);
#ifndef _WIN32
    for (char& c : converted)
        if (c == '\\')
            c = '/';
#endif
    return converted;
}
