// Text in the program's code page (Windows-1252) as the UTF-8 that host window systems take.
#pragma once

#include <string>

namespace platform::host {

std::string utf8FromAnsi(const std::string& text);

}  // namespace platform::host
