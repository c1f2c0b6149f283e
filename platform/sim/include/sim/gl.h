// Test API of the sim driver's OpenGL side: the driver personality a test scripts
// (pixel formats, context versions, extensions, entry points, shader outcomes) and the
// state of the recording fake GL that a test observes. sim::reset() restores the default
// personality and forgets all GL state.
// Every GL call that runs is journaled by its name, after it ran, with its arguments:
// numbers in decimal, names in quotes, an array of object names as its first name in
// brackets ("1 [5]"), a buffer offset as a number, then "-> result" where there is one.
// wglChoosePixelFormatARB is journaled as "samples=N" or "color=C coverage=N", and
// wglCreateContextAttribsARB with its attribute integers in decimal.
#pragma once

#include "platform/driver/gl_driver.h"
#include "platform/driver/pixel_format.h"
#include "win32.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// --- personality -------------------------------------------------------------------------

// One pixel format of the driver; format n (1-based) is GlPersonality::pixelFormats[n - 1].
// The model chooses among them by the platform's rules, as it does for every driver.
using PixelFormat = platform::PixelFormat;

// A double-buffered, accelerated RGBA window format; colorBits excludes alpha.
PixelFormat windowPixelFormat(int colorBits, int alphaBits, int depthBits, int stencilBits, int samples = 0,
                              int colorSamples = -1);

struct GlPersonality {
    // Default: single-sampled formats first, then 2-, 4- and 8-sample ones.
    std::vector<PixelFormat> pixelFormats;
    // Every wglChoosePixelFormatARB query answers TRUE with a count of 0, although it
    // writes the formats it found into the array, as some drivers do.
    bool choosePixelFormatARBCountsZero = false;

    // The attribute lists that wglCreateContextAttribsARB accepts, as the model reads them
    // (version, flags, profile; the reset notification is not compared). Default: 3.2 core
    // forward-compatible, 3.1 forward-compatible, 3.0 forward-compatible.
    std::vector<platform::ContextRequest> contextVersions;
    bool createContextFails = false;  // wglCreateContext refuses
    bool makeCurrentFails = false;    // wglMakeCurrent refuses to bind a context (releasing still works)

    // glGetString(GL_EXTENSIONS) of a legacy context (core and forward-compatible contexts answer null).
    std::optional<std::string> glExtensions;
    // What wglGetExtensionsStringARB answers; null: the driver has no such function. The
    // model offers wglCreateContextAttribsARB where it lists WGL_ARB_create_context and
    // wglChoosePixelFormatARB where it lists WGL_ARB_pixel_format.
    std::optional<std::string> wglExtensions;
    // wglGetProcAddress answers these values for these names instead: 0 (missing), or
    // the small error values 1, 2, 3 and -1 that some drivers return.
    std::map<std::string, std::intptr_t, std::less<>> procAddressOverrides;

    // GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT; answered while the GL extension string lists
    // GL_EXT_texture_filter_anisotropic, else the query is GL_INVALID_ENUM.
    GLint maxAnisotropy = 16;
    // GL_MAX_TEXTURE_SIZE; glTexImage2D refuses larger images with GL_INVALID_VALUE.
    GLint maxTextureSize = 16384;

    std::string compileFailMarker = "#error";    // a source containing it fails to compile
    std::string linkFailMarker = "#link_error";  // an attached source containing it fails the link
    bool emptyShaderCompiles = false;            // an empty source fails to compile unless set
    // The info logs of failures (successes have empty logs); empty strings are allowed.
    std::string vertexCompileLog = "0:1(1): error: vertex shader rejected";
    std::string fragmentCompileLog = "0:1(1): error: fragment shader rejected";
    std::string linkLog = "error: program rejected";
    // Uniform and attribute names that no program has: their locations are -1.
    std::set<std::string, std::less<>> absentNames;

    // Make the multisampled formats exactly one per sample count, or per (colour,
    // coverage) pair, replacing the ones of that kind before.
    void acceptSampleCounts(const std::vector<int>& counts);
    void acceptCoverageModes(const std::vector<std::pair<int, int>>& colorAndCoverage);
};

GlPersonality& glPersonality();

// --- what the fake GL holds ----------------------------------------------------------------

struct TextureImage {
    GLint internalFormat = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
    GLenum type = 0;
    std::vector<unsigned char> pixels;  // a copy of what was uploaded, rows as unpacked
};

struct Texture {
    std::map<GLenum, GLint> parameters;  // glTexParameteri, last value per name
    std::optional<TextureImage> level0;
    bool mipmapsGenerated = false;
};

struct Shader {
    GLenum type = 0;
    std::string source;
    bool compiled = false;
    bool deletePending = false;  // deleted while attached: goes with its program
};

struct Uniform {
    std::string name;
    const char* setter = nullptr;  // the glUniform* function that set it last, null if never
    std::vector<GLfloat> floats;
    std::vector<GLint> ints;
    GLboolean transpose = GL_FALSE;
    int setCount = 0;
};

struct Program {
    std::vector<GLuint> attachedShaders;
    bool linked = false;
    bool deletePending = false;  // deleted while in use: goes when no longer current
    // Locations are handed out by name, in the order of first look-up.
    std::map<std::string, GLint, std::less<>> attributeLocations;
    std::map<std::string, GLint, std::less<>> uniformLocations;
    std::vector<Uniform> uniforms;                        // by location
    const Uniform* uniform(std::string_view name) const;  // null when never looked up
};

struct Buffer {
    std::vector<unsigned char> data;
    GLenum usage = 0;
};

struct VertexAttribute {
    bool enabled = false;
    bool pointerSet = false;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    std::uintptr_t offset = 0;  // the pointer argument, a byte offset into the buffer
    GLuint buffer = 0;
};

constexpr GLuint maxVertexAttributes = 16;
constexpr GLuint textureUnits = 16;

struct VertexArray {
    std::array<VertexAttribute, maxVertexAttributes> attributes{};
};

struct DrawCall {
    GLenum mode = 0;
    GLint first = 0;
    GLsizei count = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint texture = 0;  // bound to GL_TEXTURE_2D of the active unit
};

struct GlError {
    const char* function;
    GLenum error;
};

struct GlState {
    // Live objects of each kind, by name. Objects outlive the context they were made
    // in, so that a test sees what the program forgot to delete.
    std::map<GLuint, Texture> textures;
    std::map<GLuint, Shader> shaders;
    std::map<GLuint, Program> programs;
    std::map<GLuint, Buffer> buffers;
    std::map<GLuint, VertexArray> vertexArrays;
    std::size_t liveObjectCount() const;

    GLuint currentProgram = 0;
    GLuint vertexArrayBinding = 0;
    GLuint arrayBufferBinding = 0;
    GLenum activeTexture = 0x84C0;                       // GL_TEXTURE0
    std::array<GLuint, textureUnits> textureBindings{};  // GL_TEXTURE_2D of each unit
    std::set<GLenum> enabledCaps{GL_DITHER, 0x809D};     // GL_MULTISAMPLE and dithering start enabled
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 4> clearColor{};
    GLint unpackAlignment = 4;
    GLint packAlignment = 4;

    int clearCount = 0;
    GLbitfield lastClearMask = 0;
    int drawCount = 0;
    DrawCall lastDraw;
    int swapCount = 0;
    // The swap interval the driver was last told for each window.
    std::map<HWND, int> swapIntervals;

    GLenum pendingError = GL_NO_ERROR;  // what glGetError answers next
    std::vector<GlError> errors;        // every GL error raised, in order
    // The GL functions called with no context current (the calls did nothing), each
    // once, in the order of their first such call.
    std::vector<const char*> callsWithoutContext;

    // Every attribute list given to wglCreateContextAttribsARB and every integer list
    // given to wglChoosePixelFormatARB, each with its terminating 0.
    std::vector<std::vector<int>> contextAttributeLists;
    std::vector<std::vector<int>> pixelFormatQueries;
};

const GlState& glState();

// GL contexts created and not yet deleted, whoever made them.
int liveContextCount();

}  // namespace sim
