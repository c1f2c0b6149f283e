// The fake GL's context-wide state: capabilities, viewport, clearing, drawing, errors,
// pixel storage and the glGet* queries. Nothing is rasterised: glReadPixels reads zeros.
#include "fake_gl.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <sstream>

namespace sim::fake {

namespace {

constexpr GLenum multisample = 0x809D;
constexpr GLenum polygonOffsetFill = 0x8037;
// This list decides for glEnable, glDisable, glIsEnabled and the glGet* calls alike. The array
// size must match the number of entries: a larger one would pad with zeros and make 0 a known
// capability.
constexpr std::array<GLenum, 8> capabilities = {GL_BLEND,        GL_CULL_FACE,    GL_DEPTH_TEST, GL_DITHER,
                                                GL_SCISSOR_TEST, GL_STENCIL_TEST, multisample,   polygonOffsetFill};

bool knownCapability(GLenum cap)
{
    return std::find(capabilities.begin(), capabilities.end(), cap) != capabilities.end();
}

bool listsExtension(const std::optional<std::string>& extensions, const char* name)
{
    if (!extensions)
        return false;
    std::istringstream names(*extensions);
    // Names are compared as whole words split at white space, so a name that is merely the start
    // of a longer one does not match, as a plain substring search would allow.
    for (std::string listed; names >> listed;) {
        if (listed == name)
            return true;
    }
    return false;
}

// The answer of glGet* for pname, as up to four values; false for an unknown name.
bool answer(GLenum pname, std::array<double, 4>& values, int& count, bool& isColor)
{
    const GlState& state = world().state;
    // The context is dereferenced for every pname, so one must be current even for queries that
    // read only plain state. Values travel as double because it holds each 32-bit integer and
    // float exactly, which lets one table serve both query types.
    const Context& context = *world().current;
    count = 1;
    isColor = false;
    switch (pname) {
    case GL_VIEWPORT:
        count = 4;
        std::copy(state.viewport.begin(), state.viewport.end(), values.begin());
        return true;
    case GL_COLOR_CLEAR_VALUE:
        count = 4;
        isColor = true;
        std::copy(state.clearColor.begin(), state.clearColor.end(), values.begin());
        return true;
    case GL_TEXTURE_BINDING_2D:
        // The active texture is stored as an enumerant; subtracting texture0 gives the unit's
        // index, so 0x84C2 reads the binding of unit 2.
        values[0] = state.textureBindings[state.activeTexture - enums::texture0];
        return true;
    case enums::activeTexture:
        values[0] = state.activeTexture;
        return true;
    case enums::currentProgram:
        values[0] = state.currentProgram;
        return true;
    case enums::vertexArrayBinding:
        values[0] = state.vertexArrayBinding;
        return true;
    case enums::arrayBufferBinding:
        values[0] = state.arrayBufferBinding;
        return true;
    case GL_UNPACK_ALIGNMENT:
        values[0] = state.unpackAlignment;
        return true;
    case GL_PACK_ALIGNMENT:
        values[0] = state.packAlignment;
        return true;
    case GL_MAX_TEXTURE_SIZE:
        values[0] = world().personality.maxTextureSize;
        return true;
    case enums::majorVersion:
    case enums::minorVersion:
        // A context made without a version request does not know these two names, and the query
        // ends in GL_INVALID_ENUM. Its version can still be read through glGetString.
        if (!context.version)
            return false;
        values[0] = pname == enums::majorVersion ? context.version->majorVersion : context.version->minorVersion;
        return true;
    case enums::maxTextureMaxAnisotropy:
        // The limit exists only with its extension: a personality that does not list the name
        // makes this query an error, whatever maxAnisotropy holds.
        if (!listsExtension(world().personality.glExtensions, "GL_EXT_texture_filter_anisotropic"))
            return false;
        values[0] = world().personality.maxAnisotropy;
        return true;
    default:
        // Capabilities can be queried through glGet* too and answer 1 or 0. Any other name not
        // handled above is unknown.
        if (!knownCapability(pname))
            return false;
        values[0] = state.enabledCaps.count(pname) ? 1 : 0;
        return true;
    }
}

template <typename T>
void query(const char* function, GLenum pname, T* params)
{
    std::array<double, 4> values{};
    int count = 0;
    bool isColor = false;
    // Nothing is written to params for an unknown name, so the caller's old values stay.
    if (!answer(pname, values, count, isColor))
        return raise(function, GL_INVALID_ENUM);
    // A clear colour of 0.5 reads as 1073741823 through glGetIntegerv and as 0.5 through
    // glGetFloatv; a viewport width of 800 is 800 in both. The product is taken in double, since
    // float would round 2147483647 up to a value that does not fit a GLint.
    for (int i = 0; i < count; ++i) {
        // Colours read as integers span the whole positive range, as GL maps them.
        params[i] = std::is_integral_v<T> && isColor ? static_cast<T>(values[i] * std::numeric_limits<GLint>::max())
                                                     : static_cast<T>(values[i]);
    }
}

void setCapability(const char* function, GLenum cap, bool enabled)
{
    if (!knownCapability(cap))
        return raise(function, GL_INVALID_ENUM);
    // The container holds just the enabled capabilities, so absence means disabled. Enabling or
    // disabling twice has the same result as doing it once.
    auto& caps = world().state.enabledCaps;
    if (!enabled)
        caps.erase(cap);
    else if (caps.count(cap) == 0)
        caps.insert(cap);
}

}  // namespace

// The result is components times the size of one component: GL_RGB with GL_FLOAT is 3 * 4 = 12,
// enums::bgra with GL_UNSIGNED_BYTE is 4.
std::size_t bytesPerPixel(GLenum format, GLenum type)
{
    std::size_t components = 0;
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_DEPTH_COMPONENT:
        components = 1;
        break;
    case GL_LUMINANCE_ALPHA:
        components = 2;
        break;
    case GL_RGB:
    case enums::bgr:
        components = 3;
        break;
    case GL_RGBA:
    case enums::bgra:
        components = 4;
        break;
    default:
        return 0;
    }
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return components;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
        return 2 * components;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        return 4 * components;
    default:
        // Packed types, which hold a whole pixel in one value, are not among the cases and give 0
        // like any unknown type.
        return 0;
    }
}

void glEnable(GLenum cap)
{
    setCapability("glEnable", cap, true);
}
void glDisable(GLenum cap)
{
    setCapability("glDisable", cap, false);
}

GLboolean glIsEnabled(GLenum cap)
{
    if (!knownCapability(cap)) {
        raise("glIsEnabled", GL_INVALID_ENUM);
        return GL_FALSE;
    }
    // The answer comes from the same container that setCapability changes, so it agrees with what
    // glGet* reports for the capability.
    return world().state.enabledCaps.count(cap) ? GL_TRUE : GL_FALSE;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // A refused call leaves the old viewport in place; zero sizes are accepted.
    if (width < 0 || height < 0)
        return raise("glViewport", GL_INVALID_VALUE);
    world().state.viewport = {x, y, width, height};
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    // Clamping happens when the colour is stored, so 1.5 is read back as 1 and -0.2 as 0. It also
    // keeps the integer form of the colour in range in query.
    auto clamp = [](GLclampf value) { return std::clamp(value, 0.0f, 1.0f); };
    world().state.clearColor = {clamp(red), clamp(green), clamp(blue), clamp(alpha)};
}

void glClear(GLbitfield mask)
{
    // One unknown bit rejects the whole call, and then neither the count nor the last mask
    // changes. A mask of 0 is accepted and counted.
    if ((mask & ~(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)) != 0) {
        return raise("glClear", GL_INVALID_VALUE);
    }
    ++world().state.clearCount;
    world().state.lastClearMask = mask;
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    GlState& state = world().state;
    // The OpenGL 1.1 primitive modes run without gaps from GL_POINTS, 0, to GL_TRIANGLE_FAN, 6, so
    // one comparison covers them.
    if (mode > GL_TRIANGLE_FAN)
        return raise("glDrawArrays", GL_INVALID_ENUM);
    if (first < 0 || count < 0)
        return raise("glDrawArrays", GL_INVALID_VALUE);
    if (!legacyProfile(*world().current) && state.vertexArrayBinding == 0) {
        return raise("glDrawArrays", GL_INVALID_OPERATION);  // the core profile draws only from a vertex array
    }
    // Reached only by accepted calls; a count of 0 is accepted and recorded as well.
    ++state.drawCount;
    // The bindings are copied as they are at the draw, so later binds do not alter the record. The
    // texture is that of the active unit only.
    state.lastDraw = {mode,
                      first,
                      count,
                      state.currentProgram,
                      state.vertexArrayBinding,
                      state.textureBindings[state.activeTexture - enums::texture0]};
}

void glFinish()
{
}
void glFlush()
{
}

GLenum glGetError()
{
    GLenum error = world().state.pendingError;
    // Reading clears the error. Since raise keeps the first one, later errors are not queued, and
    // a second call answers GL_NO_ERROR until something new is raised.
    world().state.pendingError = GL_NO_ERROR;
    return error;
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    query("glGetIntegerv", pname, params);
}
void glGetFloatv(GLenum pname, GLfloat* params)
{
    query("glGetFloatv", pname, params);
}

const GLubyte* glGetString(GLenum name)
{
    const Context& context = *world().current;
    const std::string* answer = nullptr;
    // Static, because the caller keeps a pointer into the string after the call returns. The
    // version strings live in the context instead, so their pointers are good only while it
    // exists.
    static const std::string vendor = "Lumarel";
    static const std::string renderer = "Sim recording GL";
    switch (name) {
    case GL_VENDOR:
        answer = &vendor;
        break;
    case GL_RENDERER:
        answer = &renderer;
        break;
    case GL_VERSION:
        answer = &context.versionString;
        break;
    case enums::shadingLanguageVersion:
        answer = &context.shadingLanguageVersion;
        break;
    case GL_EXTENSIONS:
        // Core and forward-compatible contexts list extensions only one by one.
        if (!legacyProfile(context))
            break;
        // A personality without an extension string answers null and raises no error, unlike the
        // names that leave answer null and end in GL_INVALID_ENUM.
        if (!world().personality.glExtensions)
            return nullptr;
        answer = &*world().personality.glExtensions;
        break;
    default:
        break;
    }
    if (answer == nullptr) {
        raise("glGetString", GL_INVALID_ENUM);
        return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(answer->c_str());
}

void glPixelStorei(GLenum pname, GLint param)
{
    if (pname != GL_UNPACK_ALIGNMENT && pname != GL_PACK_ALIGNMENT)
        return raise("glPixelStorei", GL_INVALID_ENUM);
    // Row alignments are limited to these four values, so the division by the pack alignment in
    // glReadPixels never meets a zero set through this call.
    if (param != 1 && param != 2 && param != 4 && param != 8)
        return raise("glPixelStorei", GL_INVALID_VALUE);
    (pname == GL_UNPACK_ALIGNMENT ? world().state.unpackAlignment : world().state.packAlignment) = param;
}

void glReadPixels(GLint, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels)
{
    const std::size_t pixelBytes = bytesPerPixel(format, type);
    if (pixelBytes == 0)
        return raise("glReadPixels", GL_INVALID_ENUM);
    if (width < 0 || height < 0)
        return raise("glReadPixels", GL_INVALID_VALUE);
    const auto alignment = static_cast<std::size_t>(world().state.packAlignment);
    // Each row is rounded up to the pack alignment: 3 pixels of 3 bytes are 9 bytes, and with
    // alignment 4 that gives (9 + 3) / 4 * 4 = 12.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * pixelBytes + alignment - 1) / alignment * alignment;
    // Without this test a height of 0 would make height - 1 wrap to a huge size. The last row is
    // cleared without its padding, so the caller's memory need not include it: 2 rows of the
    // example above take 12 + 9 = 21 bytes.
    if (height > 0) {
        std::memset(pixels, 0,
                    rowBytes * static_cast<std::size_t>(height - 1) + static_cast<std::size_t>(width) * pixelBytes);
    }
}

}  // namespace sim::fake
