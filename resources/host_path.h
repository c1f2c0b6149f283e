/// \file
/// The system's content paths use backslashes. Every host the program runs on takes
/// forward slashes (Windows takes both), so files the system opens itself get those.
#pragma once

#include <string>

/// path with every backslash turned into a forward slash.
inline std::string hostPath(const char* path)
{
    std::string converted(path);
    for (char& c : converted)
        if (c == '\\')
            c = '/';
    return converted;
}
