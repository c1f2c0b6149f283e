// The entry points that the web driver puts in front of WebGL's own, for what desktop GL
// takes and WebGL 2 refuses: desktop GLSL, and pictures uploaded in BGRA order.
#pragma once

#include "win32.h"

namespace platform::web {

// WebGL's entry point of this name (Emscripten's emscripten_gl* function), null when it has none.
PROC webglEntryPoint(const char* name);

// glShaderSource with desktop GLSL said again in GLSL ES 3.00 (es_shader.h).
void APIENTRY shaderSource(GLuint shader, GLsizei count, const char* const* strings, const GLint* lengths);
// glTexImage2D and glTexSubImage2D that take GL_BGRA pixels of bytes, swapped into RGBA.
void APIENTRY texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const void* pixels);
void APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                            GLenum type, const void* pixels);

}  // namespace platform::web
