/// \file
/// The record of one loaded texture: its decoded pixels and its GL texture name.
#pragma once

#include "win32.h"

#include <vector>

/// A texture that GL3Application::loadTexture() made: set by the loader, kept in
/// GL3Application::textures; a scene binds id and reads the sizes, and changes nothing.
struct Texture2D {
    int width;      ///< The picture's width in pixels.
    int height;     ///< The picture's height in pixels.
    int pitch;      ///< The bytes of one row of pixels: width * 4.
    GLenum format;  ///< The pixels' format as uploaded: GL_BGRA.
    GLenum type;    ///< The pixels' type as uploaded: GL_UNSIGNED_BYTE.
    /// The GL texture name (GL_TEXTURE_2D, with mipmaps), which the framework deletes after
    /// GL3Application::shutdown(); 0 once deleted.
    GLuint id;
    /// height rows of pitch bytes, blue-green-red-alpha, bottom row first.
    std::vector<unsigned char> pixels;
};
