/// \file
/// The row layout of a texture record's pixels, worked out in a type wide enough for any
/// size a decoder reports, and whether a picture of that size fits the record and the GPU.
#pragma once

#include "win32.h"

#include <climits>
#include <cstddef>
#include <cstdint>

/// Rows of 32 bits per pixel rounded up to whole 4-byte words: width * 4.
inline std::uint64_t texturePitch(UINT width)
{
    return ((static_cast<std::uint64_t>(width) * 32 + 31) >> 3) & ~std::uint64_t{3};
}

/// The record keeps its sizes as int and its pixels in one array.
inline bool fitsTextureRecord(UINT width, UINT height)
{
    const std::uint64_t pitch = texturePitch(width);
    return width <= INT_MAX && height <= INT_MAX && pitch <= INT_MAX &&
           pitch * height <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

/// GL_MAX_TEXTURE_SIZE bounds both sides of a 2D texture.
inline bool fitsTextureSize(UINT width, UINT height, GLint maxTextureSize)
{
    return maxTextureSize > 0 && width <= static_cast<UINT>(maxTextureSize) &&
           height <= static_cast<UINT>(maxTextureSize);
}
