// Texture loading: decodes a picture through GDI+, mirrors it so that its bottom row comes
// first, uploads it as a mipmapped, repeating 2D texture and keeps its record in a list.
#include "resources/texture_loader.h"

#include "opengl/gl.h"
#include "resources/texture_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

namespace gdiplus = Gdiplus::DllExports;

// What the platform's Bitmap object holds: the image handle, allocated with GdipAlloc.
struct Bitmap {
    Gdiplus::GpBitmap* image = nullptr;
};

void releaseBitmap(Bitmap* bitmap)
{
    if (bitmap->image)
        gdiplus::GdipDisposeImage(bitmap->image);
    bitmap->~Bitmap();
    gdiplus::GdipFree(bitmap);
}

// Null when the holder cannot be allocated; a holder without an image when the file cannot
// be opened or decoded.
std::shared_ptr<Bitmap> openBitmap(const char* path)
{
    const std::string narrowPath(path);
    std::basic_string<WCHAR> widePath(narrowPath.size(), 0);
    // One wide character per byte, by value: no code-page conversion.
    std::transform(narrowPath.begin(), narrowPath.end(), widePath.begin(),
                   [](char c) { return static_cast<WCHAR>(static_cast<signed char>(c)); });

    void* memory = gdiplus::GdipAlloc(sizeof(Bitmap));
    if (!memory)
        return nullptr;
    auto* bitmap = new (memory) Bitmap;
    std::shared_ptr<Bitmap> owner(bitmap, releaseBitmap);
    gdiplus::GdipCreateBitmapFromFile(widePath.c_str(), &bitmap->image);
    return owner;
}

void copyLockedRows(const Gdiplus::BitmapData& locked, Texture2D& texture)
{
    const auto* firstRow = static_cast<const unsigned char*>(locked.Scan0);
    const std::size_t pitch = static_cast<std::size_t>(texture.pitch);
    if (locked.Stride == texture.pitch) {
        std::memcpy(texture.pixels.data(), firstRow, texture.pixels.size());
        return;
    }
    for (int row = 0; row < texture.height; ++row)
        std::memcpy(texture.pixels.data() + static_cast<std::size_t>(row) * pitch,
                    firstRow + static_cast<std::ptrdiff_t>(row) * locked.Stride, pitch);
}

}  // namespace

Texture2D* loadTexture2D(const char* path, int anisotropy, int maxAnisotropy, TextureList& textures)
{
    std::shared_ptr<Bitmap> bitmap = openBitmap(path);
    if (!bitmap)
        return nullptr;

    gdiplus::GdipImageRotateFlip(bitmap->image, Gdiplus::RotateNoneFlipY);

    auto texture = std::make_shared<Texture2D>();
    UINT width = 0;
    UINT height = 0;
    gdiplus::GdipGetImageWidth(bitmap->image, &width);
    gdiplus::GdipGetImageHeight(bitmap->image, &height);
    // A picture too large for the record or for the GPU is refused like one that does not
    // decode: GL would refuse the upload without a word and leave an empty texture.
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (!fitsTextureRecord(width, height) || !fitsTextureSize(width, height, maxTextureSize))
        return nullptr;

    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    texture->pitch = static_cast<int>(texturePitch(width));
    texture->format = GL_BGRA;
    texture->type = GL_UNSIGNED_BYTE;
    texture->pixels.resize(static_cast<std::size_t>(texture->height) * static_cast<std::size_t>(texture->pitch));

    const Gdiplus::GpRect whole(0, 0, texture->width, texture->height);
    Gdiplus::BitmapData locked{};
    if (gdiplus::GdipBitmapLockBits(bitmap->image, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) !=
        Gdiplus::Ok)
        return nullptr;
    copyLockedRows(locked, *texture);
    gdiplus::GdipBitmapUnlockBits(bitmap->image, &locked);
    // The record holds the pixels now: the bitmap goes before the driver takes its own copy.
    bitmap.reset();

    // Room in the list first, so that running out of memory cannot strand a GL texture.
    textures.reserve(textures.size() + 1);
    glGenTextures(1, &texture->id);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (anisotropy > 1 && maxAnisotropy > 1)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy, maxAnisotropy));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, texture->format, texture->type,
                 texture->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);

    textures.push_back(texture);
    return texture.get();
}
