// What the files of the sim driver's GL side share: the world they act on (personality,
// fake GL state, windows' pixel formats, contexts) and the fake GL functions, one per
// entry point of the two lists, each implemented in the file of its kind of object.
#pragma once

#include "gl_entry_points.inc"
#include "sim/gl.h"
#include "sim_gl.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;

namespace fake {

struct Context {
    HWND window = nullptr;  // made for this window's pixel format
    int pixelFormat = 0;
    std::optional<platform::ContextRequest> version;  // none for a legacy context
    std::string versionString;                        // what glGetString(GL_VERSION) answers
    std::string shadingLanguageVersion;
};

// A context with the whole legacy API: created by wglCreateContext, or neither
// forward-compatible nor of the core profile.
bool legacyProfile(const Context& context);

struct World {
    GlPersonality personality;
    GlState state;
    std::map<HWND, int> windowFormats;
    std::vector<std::unique_ptr<Context>> contexts;  // the live ones
    Context* current = nullptr;
    GLuint nextName = 1;  // one name space for every kind of object, so a mix-up shows
};

// The GL enumerants beyond OpenGL 1.1 that the fake understands.
namespace enums {
constexpr GLenum texture0 = 0x84C0;
constexpr GLenum arrayBuffer = 0x8892;
constexpr GLenum elementArrayBuffer = 0x8893;
constexpr GLenum arrayBufferBinding = 0x8894;
constexpr GLenum activeTexture = 0x84E0;
constexpr GLenum vertexArrayBinding = 0x85B5;
constexpr GLenum currentProgram = 0x8B8D;
constexpr GLenum fragmentShader = 0x8B30;
constexpr GLenum vertexShader = 0x8B31;
constexpr GLenum deleteStatus = 0x8B80;
constexpr GLenum compileStatus = 0x8B81;
constexpr GLenum linkStatus = 0x8B82;
constexpr GLenum infoLogLength = 0x8B84;
constexpr GLenum attachedShaders = 0x8B85;
constexpr GLenum shaderSourceLength = 0x8B88;
constexpr GLenum shaderType = 0x8B4F;
constexpr GLenum shadingLanguageVersion = 0x8B8C;
constexpr GLenum majorVersion = 0x821B;
constexpr GLenum minorVersion = 0x821C;
constexpr GLenum maxTextureMaxAnisotropy = 0x84FF;
constexpr GLenum bgr = 0x80E0;
constexpr GLenum bgra = 0x80E1;
}  // namespace enums

World& world();
GlPersonality defaultPersonality();

// A function as wglGetProcAddress answers it.
PROC asProc(void (*function)());

// Records a GL error as the platform would and keeps the first one for glGetError.
void raise(const char* function, GLenum error);

// Bytes per pixel of an external format and type; 0 when GL does not know the pair.
std::size_t bytesPerPixel(GLenum format, GLenum type);

#define SIM_FAKE_GL_DECLARATION(result, name, params, args) result name params;
PLATFORM_GL11_FUNCTIONS(SIM_FAKE_GL_DECLARATION)
SIM_GL_ENTRY_POINTS(SIM_FAKE_GL_DECLARATION)
#undef SIM_FAKE_GL_DECLARATION

}  // namespace fake
}  // namespace sim
