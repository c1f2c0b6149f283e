// The window's icon, which window managers show in task bars and switchers: _NET_WM_ICON from
// the program's artwork, whose PNGs the build renders and embeds (cmake/LumarelIcon.cmake), so
// that a program shows it wherever it runs from, installed or not.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <vector>

namespace platform::x11 {

struct EmbeddedPng {
    const unsigned char* bytes;
    std::size_t size;
};

// The icon's PNGs as the build embedded them, smallest first.
extern const EmbeddedPng windowIconPngs[];
extern const std::size_t windowIconPngCount;

// _NET_WM_ICON's CARDINALs for the pictures: for each, its width, its height and its pixels as
// 0xAARRGGBB, top row first. Xlib takes format-32 data as longs. A picture that does not
// decode is left out.
std::vector<long> netWmIconOf(const EmbeddedPng* pngs, std::size_t count);

// Gives window the program's icon (decoded once per process).
void writeIcon(Display* x, ::Window window, Atom netWmIcon);

}  // namespace platform::x11
