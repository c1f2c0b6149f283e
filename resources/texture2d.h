// The record of one loaded texture: its decoded pixels and its GL texture name.
#pragma once

#include "win32.h"

#include <vector>

struct Texture2D {
    int width;
    int height;
    int pitch;
    GLenum format;
    GLenum type;
    GLuint id;
    std::vector<unsigned char> pixels;  // height rows of pitch bytes, blue-green-red-alpha, bottom row first
};
