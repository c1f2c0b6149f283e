// How the orbit example's cube shows in a picture of its window: its size in pixels, and the
// mean brightness of the left and the right half of what covers it. The light stays where the
// camera starts, so a turn shades the face turned towards the camera's new side.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace cube {

// The clear colour (0.3, 0.5, 0.9).
inline bool isBackground(std::uint32_t pixel)
{
    const int r = static_cast<int>(pixel >> 16), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    return std::abs(r - 77) <= 3 && std::abs(g - 128) <= 3 && std::abs(b - 230) <= 3;
}

struct OnScreen {
    long area = 0;
    double leftBrightness = 0, rightBrightness = 0;
};

// PIXELS: 0xRRGGBB, top row first, WIDTH to a row.
inline OnScreen measure(const std::vector<std::uint32_t>& pixels, int width)
{
    OnScreen cube;
    int left = width, right = -1;
    for (std::size_t index = 0; index < pixels.size(); ++index)
        if (!isBackground(pixels[index])) {
            const int x = static_cast<int>(index % static_cast<std::size_t>(width));
            left = std::min(left, x);
            right = std::max(right, x);
            ++cube.area;
        }
    const int middle = (left + right) / 2;
    double sums[2] = {0, 0};
    long counts[2] = {0, 0};
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const std::uint32_t pixel = pixels[index];
        if (isBackground(pixel))
            continue;
        const int half = static_cast<int>(index % static_cast<std::size_t>(width)) > middle ? 1 : 0;
        sums[half] += ((pixel >> 16) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / (3.0 * 255.0);
        ++counts[half];
    }
    cube.leftBrightness = counts[0] ? sums[0] / static_cast<double>(counts[0]) : 0;
    cube.rightBrightness = counts[1] ? sums[1] / static_cast<double>(counts[1]) : 0;
    return cube;
}

}  // namespace cube
