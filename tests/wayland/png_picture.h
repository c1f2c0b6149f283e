// A PNG screenshot as 0xRRGGBB pixels, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// False when the file cannot be read as a PNG.
bool readPng(const std::string& path, PngPicture& picture);
