// The fake GL's 2D textures: names, bindings per texture unit, parameters, the level-0
// image (a copy of the uploaded pixels) and mipmap generation. Other targets and levels
// above 0 are left out: they raise GL_INVALID_ENUM, or are accepted and not kept.
#include "fake_gl.h"

#include <cstring>

namespace sim::fake {

namespace {

// Returns a reference into the state's bindings, so glBindTexture writes through it and
// boundTexture reads through it. The subtraction turns the unit's enum into an index: texture0 + 3
// gives slot 3. The index stays in range because glActiveTexture refuses units outside the array.
GLuint& boundName()
{
    GlState& state = world().state;
    return state.textureBindings[state.activeTexture - enums::texture0];
}

// The texture bound to GL_TEXTURE_2D of the active unit, raising the error GL gives.
Texture* boundTexture(const char* function, GLenum target)
{
    if (target != GL_TEXTURE_2D) {
        raise(function, GL_INVALID_ENUM);
        return nullptr;
    }
    // An unbound unit holds 0, which glGenTextures never hands out because names start at 1, so it
    // ends in the error branch.
    auto found = world().state.textures.find(boundName());
    if (found == world().state.textures.end()) {
        raise(function, GL_INVALID_OPERATION);
        return nullptr;
    }
    // Map elements keep their address while others come and go, so the pointer holds until this
    // texture is deleted.
    return &found->second;
}

// Bytes the caller's pixels span: each row but the last is padded to the alignment, and the last
// ends at its final pixel. A 3x2 image of 3-byte pixels at alignment 4 has rows of 9 bytes, padded
// to 12, so 12 * 1 + 9 = 21. The alignment must not be 0, since it divides.
std::size_t imageBytes(GLsizei width, GLsizei height, std::size_t pixelBytes, GLint alignment)
{
    // Without this, a height of 0 would turn height - 1 into a huge unsigned number.
    if (width == 0 || height == 0)
        return 0;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t row = static_cast<std::size_t>(width) * pixelBytes;
    return (row + align - 1) / align * align * static_cast<std::size_t>(height - 1) + row;
}

}  // namespace

void glGenTextures(GLsizei n, GLuint* textures)
{
    if (n < 0)
        return raise("glGenTextures", GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        // The counter lives outside GlState and only moves forward, so a deleted name is not
        // handed out again before a reset.
        textures[i] = world().nextName++;
        // Indexing inserts an empty Texture, so the name counts as live, and glIsTexture confirms
        // it, even before its first bind.
        world().state.textures[textures[i]];
    }
}

void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    if (n < 0)
        return raise("glDeleteTextures", GL_INVALID_VALUE);
    GlState& state = world().state;
    for (GLsizei i = 0; i < n; ++i) {
        // The erase happens inside the condition; a name repeated in the list is erased once and
        // skipped the second time.
        if (textures[i] == 0 || state.textures.erase(textures[i]) == 0)
            continue;  // unknown names are ignored
        // The name may be bound on several units, so all of them are searched, not just the active
        // one.
        for (GLuint& binding : state.textureBindings) {
            if (binding == textures[i])
                binding = 0;
        }
    }
}

GLboolean glIsTexture(GLuint texture)
{
    return world().state.textures.count(texture) ? GL_TRUE : GL_FALSE;
}

void glActiveTexture(GLenum texture)
{
    if (texture < enums::texture0 || texture >= enums::texture0 + textureUnits) {
        return raise("glActiveTexture", GL_INVALID_ENUM);
    }
    world().state.activeTexture = texture;
}

void glBindTexture(GLenum target, GLuint texture)
{
    if (target != GL_TEXTURE_2D)
        return raise("glBindTexture", GL_INVALID_ENUM);
    // Binding does not create objects: a name must come from glGenTextures and still be live,
    // while 0 unbinds. A refused bind leaves the old binding in place.
    if (texture != 0 && world().state.textures.count(texture) == 0)
        return raise("glBindTexture", GL_INVALID_OPERATION);
    boundName() = texture;
}

void glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    Texture* texture = boundTexture("glTexParameteri", target);
    if (texture == nullptr)
        return;
    auto& parameters = texture->parameters;
    // The present entry is assigned directly because emplace would leave an existing value
    // unchanged.
    if (auto found = parameters.find(pname); found != parameters.end())
        found->second = param;
    else
        parameters.emplace(pname, param);
}

void glGetTexParameteriv(GLenum target, GLenum pname, GLint* params)
{
    Texture* texture = boundTexture("glGetTexParameteriv", target);
    if (texture == nullptr)
        return;
    // Only values set earlier are kept, so asking for a parameter still at its GL default raises
    // the error and leaves params unwritten.
    auto found = texture->parameters.find(pname);
    if (found == texture->parameters.end())
        return raise("glGetTexParameteriv", GL_INVALID_ENUM);
    *params = found->second;
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels)
{
    Texture* texture = boundTexture("glTexImage2D", target);
    if (texture == nullptr)
        return;
    const std::size_t pixelBytes = bytesPerPixel(format, type);
    if (pixelBytes == 0)
        return raise("glTexImage2D", GL_INVALID_ENUM);
    const GLsizei maxSize = world().personality.maxTextureSize;
    // Negative sizes must be refused before imageBytes casts them to unsigned.
    if (level < 0 || width < 0 || height < 0 || width > maxSize || height > maxSize || border != 0) {
        return raise("glTexImage2D", GL_INVALID_VALUE);
    }
    // Higher levels pass the same checks but leave level 0 and the mipmap flag untouched.
    if (level > 0)
        return;
    TextureImage image{internalformat, width, height, format, type, {}};
    // Starts zero-filled, so a null pixels pointer still defines an image of the given size, with
    // zero bytes.
    image.pixels.assign(imageBytes(width, height, pixelBytes, world().state.unpackAlignment), 0);
    if (pixels != nullptr && !image.pixels.empty())
        std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    texture->level0 = std::move(image);
    // Mipmaps made from the previous image no longer match, so glGenerateMipmap has to be called
    // again.
    texture->mipmapsGenerated = false;
}

void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* params)
{
    Texture* texture = boundTexture("glGetTexLevelParameteriv", target);
    if (texture == nullptr)
        return;
    // A missing image or another level answers 0 without an error; only an unknown pname raises
    // one.
    const bool known = level == 0 && texture->level0;
    switch (pname) {
    case GL_TEXTURE_WIDTH:
        *params = known ? texture->level0->width : 0;
        return;
    case GL_TEXTURE_HEIGHT:
        *params = known ? texture->level0->height : 0;
        return;
    case GL_TEXTURE_INTERNAL_FORMAT:
        *params = known ? texture->level0->internalFormat : 0;
        return;
    default:
        return raise("glGetTexLevelParameteriv", GL_INVALID_ENUM);
    }
}

// Reads level 0 back only in the format, type and row alignment it was uploaded with.
void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels)
{
    Texture* texture = boundTexture("glGetTexImage", target);
    if (texture == nullptr)
        return;
    if (level != 0 || !texture->level0 || texture->level0->format != format || texture->level0->type != type ||
        world().state.packAlignment != world().state.unpackAlignment) {
        return raise("glGetTexImage", GL_INVALID_OPERATION);
    }
    // The stored bytes go out unconverted, so the caller's buffer needs room for the whole upload,
    // row padding included.
    const auto& stored = texture->level0->pixels;
    if (!stored.empty())
        std::memcpy(pixels, stored.data(), stored.size());
}

void glGenerateMipmap(GLenum target)
{
    Texture* texture = boundTexture("glGenerateMipmap", target);
    if (texture == nullptr)
        return;
    if (!texture->level0 || texture->level0->width == 0 || texture->level0->height == 0) {
        return raise("glGenerateMipmap", GL_INVALID_OPERATION);
    }
    // Only the flag is set; no smaller levels are computed, and level queries above 0 keep
    // answering 0.
    texture->mipmapsGenerated = true;
}

}  // namespace sim::fake
