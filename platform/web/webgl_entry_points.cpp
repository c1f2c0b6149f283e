// Desktop GL's forms that WebGL 2 refuses, turned into its own on the way: shaders rewritten
// into GLSL ES 3.00, BGRA byte pixels swapped into RGBA (WebGL has no BGRA format) with a sized
// internal format that matches them.
#include "webgl_entry_points.h"

#include "es_shader.h"

#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {
namespace {

constexpr GLenum shaderTypeParameter = 0x8B4F;  // GL_SHADER_TYPE
constexpr GLenum fragmentShaderType = 0x8B30;   // GL_FRAGMENT_SHADER
constexpr GLenum bgraFormat = 0x80E1;           // GL_BGRA
constexpr GLenum rgba8Format = 0x8058;          // GL_RGBA8
// On a little-endian machine this packed type lays its bytes out as B, G, R, A, just as
// GL_UNSIGNED_BYTE does with GL_BGRA, so one swap serves both.
constexpr GLenum reversedBytesType = 0x8367;    // GL_UNSIGNED_INT_8_8_8_8_REV: the bytes of BGRA in order

template <typename Function>
Function webgl(const char* name)
{
    // The cast checks nothing: Function has to spell out the real signature of the named entry
    // point.
    return reinterpret_cast<Function>(webglEntryPoint(name));
}

bool isBgraBytes(GLenum format, GLenum type)
{
    // BGRA with another type, such as a packed 16-bit one, does not match and reaches WebGL as it
    // came.
    return format == bgraFormat && (type == GL_UNSIGNED_BYTE || type == reversedBytesType);
}

// The pixels in RGBA order; rows of four-byte pixels have no padding at any unpack alignment.
std::vector<std::uint8_t> rgbaOf(const void* bgra, GLsizei width, GLsizei height)
{
    const auto* in = static_cast<const std::uint8_t*>(bgra);
    // Widened before multiplying, so the product is not formed in int. A 2 by 2 picture takes 16
    // bytes and four passes; a zero width or height takes none and reads nothing.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Red and blue change places while green and alpha stay: bytes 10, 20, 30, 255 become 30,
        // 20, 10, 255.
        rgba[i] = in[i + 2];
        rgba[i + 1] = in[i + 1];
        rgba[i + 2] = in[i];
        rgba[i + 3] = in[i + 3];
    }
    return rgba;
}

}  // namespace

PROC webglEntryPoint(const char* name)
{
    return reinterpret_cast<PROC>(emscripten_webgl_get_proc_address(name));
}

void APIENTRY shaderSource(GLuint shader, GLsizei count, const char* const* strings, const GLint* lengths)
{
    using ShaderSource = void(APIENTRY*)(GLuint, GLsizei, const char* const*, const GLint*);
    using GetShaderiv = void(APIENTRY*)(GLuint, GLenum, GLint*);
    // Looked up once, on the first call, and straight from WebGL: procAddress would answer this
    // name with shaderSource itself, and the call would never end.
    static const auto webglShaderSource = webgl<ShaderSource>("glShaderSource");
    static const auto getShaderiv = webgl<GetShaderiv>("glGetShaderiv");
    std::string source;
    // The pieces are joined first so that the rewriting sees the whole shader. A null piece is
    // skipped; a missing or negative length means the piece ends at its NUL, so lengths 3 and -1
    // take three characters of the first and all of the second.
    for (GLsizei i = 0; strings && i < count; ++i)
        if (strings[i])
            source.append(strings[i],
                          lengths && lengths[i] >= 0 ? static_cast<std::size_t>(lengths[i]) : std::strlen(strings[i]));
    // Stays 0 if the query writes nothing, and whatever is not a fragment shader is rewritten as a
    // vertex shader.
    GLint type = 0;
    getShaderiv(shader, shaderTypeParameter, &type);
    const std::optional<std::string> es =
        esShaderSource(source, type == fragmentShaderType ? ShaderStage::fragment : ShaderStage::vertex);
    // Without a rewritten text the joined source goes on unchanged. Both strings outlive the call
    // that reads this pointer.
    const char* text = es ? es->c_str() : source.c_str();
    webglShaderSource(shader, 1, &text, nullptr);
}

void APIENTRY texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const void* pixels)
{
    using TexImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static const auto webglTexImage2D = webgl<TexImage2D>("glTexImage2D");
    if (!isBgraBytes(format, type)) {
        webglTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
        return;
    }
    // Null pixels only reserve the texture's storage, yet the format must still change, so they
    // stay null on this path.
    const std::vector<std::uint8_t> rgba = pixels ? rgbaOf(pixels, width, height) : std::vector<std::uint8_t>{};
    // The caller's internalFormat is dropped here, because WebGL 2 accepts only certain pairings
    // of internal format, format and type.
    webglTexImage2D(target, level, rgba8Format, width, height, border, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels ? rgba.data() : nullptr);
}

void APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                            GLenum type, const void* pixels)
{
    using TexSubImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    static const auto webglTexSubImage2D = webgl<TexSubImage2D>("glTexSubImage2D");
    // With null pixels there is nothing to swap, so the call goes on with its own format.
    if (!isBgraBytes(format, type) || !pixels) {
        webglTexSubImage2D(target, level, x, y, width, height, format, type, pixels);
        return;
    }
    const std::vector<std::uint8_t> rgba = rgbaOf(pixels, width, height);
    // The swapped copy need only last for this call, as GL reads client memory before it returns.
    webglTexSubImage2D(target, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace platform::web
