/// \file
/// Loading a picture file into a 2D texture; GL3Application::loadTexture hands it the
/// application's anisotropy settings and texture list.
#pragma once

#include "resources/texture2d.h"

#include <memory>
#include <vector>

/// The records that one application keeps (GL3Application::textures).
using TextureList = std::vector<std::shared_ptr<Texture2D>>;

/// The new record, kept in textures, or null when the picture cannot be loaded. Anisotropic
/// filtering is set when both anisotropy and maxAnisotropy exceed 1, to the smaller of them.
Texture2D* loadTexture2D(const char* path, int anisotropy, int maxAnisotropy, TextureList& textures);
