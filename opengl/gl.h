/// \file
/// The loader gl: a wrapper for every GL entry point beyond OpenGL 1.1 that the system calls,
/// with the function's own name and signature, resolved by wglGetProcAddress on first use.
#pragma once

#include "win32.h"

#include <cstddef>

/// \cond
// Types and constants of OpenGL 1.2 to 3.0 and of the extensions the system uses, with the
// Khronos registry's values (the reference leaves them to the registry). A platform gl.h may
// bring some of them; the versions it announces tell which.
#ifndef GL_VERSION_1_5
typedef std::ptrdiff_t GLsizeiptr;
#endif
#ifndef GL_VERSION_2_0
typedef char GLchar;
#endif

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_TEXTURE0
#define GL_TEXTURE0 0x84C0
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif
#ifndef GL_ARRAY_BUFFER
#define GL_ARRAY_BUFFER 0x8892
#endif
#ifndef GL_STATIC_DRAW
#define GL_STATIC_DRAW 0x88E4
#endif
#ifndef GL_FRAGMENT_SHADER
#define GL_FRAGMENT_SHADER 0x8B30
#endif
#ifndef GL_VERTEX_SHADER
#define GL_VERTEX_SHADER 0x8B31
#endif
#ifndef GL_COMPILE_STATUS
#define GL_COMPILE_STATUS 0x8B81
#endif
#ifndef GL_LINK_STATUS
#define GL_LINK_STATUS 0x8B82
#endif
#ifndef GL_INFO_LOG_LENGTH
#define GL_INFO_LOG_LENGTH 0x8B84
#endif
/// \endcond

namespace gl {

/// How a missing entry point is reported: the failed assertion's expression text, its source
/// ("gl", "WGL_ARB_create_context", "WGL_ARB_multisample"), a line and the wrapper's name.
/// The sources name no file, so the loader reports line 0.
using AssertionReport = void (*)(const char* expression, const char* source, unsigned line, const char* function);

/// The C library's own report of a failed assertion, made also when NDEBUG is set; it ends
/// the process.
void standardAssertionReport(const char* expression, const char* source, unsigned line, const char* function);

/// Replaces the report (tests observe it this way) and returns the one before.
AssertionReport setAssertionReport(AssertionReport report);

/// wglGetProcAddress(name), or null when the driver answers null or one of the small error
/// values (1, 2, 3, -1) that some drivers return for names they do not offer.
PROC findEntryPoint(const char* name);

/// findEntryPoint(name), reporting the failed assertion when it is null.
PROC lookUpEntryPoint(const char* name, const char* expression, const char* source);

/// An entry point as the function type it really has.
template <typename Pointer>
Pointer entryPointAs(PROC entryPoint)
{
    // Through void (*)(): the one function-pointer type that converts without a warning.
    return reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(entryPoint));
}

/// Keeps a way to set one entry point's pointer back to null; each GL_ENTRY_POINT keeps its own.
bool keepForgetting(void (*forget)());

/// Sets the pointer of every entry point back to null, as the process starts: each wrapper looks
/// its function up again at its next call. For a process that starts the system over (tests).
void forgetEntryPoints();

/// Sets pointer to the entry point of that name, reporting the failed assertion when it is
/// missing; true when it was found.
template <typename Pointer>
bool resolveEntryPoint(Pointer& pointer, const char* name, const char* expression, const char* source)
{
    pointer = entryPointAs<Pointer>(lookUpEntryPoint(name, expression, source));
    return pointer != nullptr;
}

}  // namespace gl

/// One entry point: its process-wide pointer `pfn` + name, null until its wrapper first finds
/// the function (and again after gl::forgetEntryPoints), and the wrapper prefix + name. A
/// missing entry point is reported on every call and looked up again at the next; once the
/// report returns, the wrapper returns at once with a zero result.
#define GL_ENTRY_POINT(result, prefix, name, params, args, source)                                                 \
    inline result(APIENTRY* pfn##name) params = nullptr;                                                           \
    inline const bool pfn##name##Forgettable = gl::keepForgetting([] { pfn##name = nullptr; });                    \
    inline result prefix##name params                                                                              \
    {                                                                                                              \
        if (pfn##name == nullptr && !gl::resolveEntryPoint(pfn##name, #prefix #name, "pfn" #name " != 0", source)) \
            return result();                                                                                       \
        return pfn##name args;                                                                                     \
    }

/// The wrapped GL entry points, listed once: X(result, name without gl, (parameters), (arguments)).
#define GL_ENTRY_POINTS(X)                                                                                             \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                                \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                              \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                           \
    X(void, GenBuffers, (GLsizei n, GLuint * buffers), (n, buffers))                                                   \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                          \
    X(void, CompileShader, (GLuint shader), (shader))                                                                  \
    X(GLuint, CreateProgram, (), ())                                                                                   \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                     \
    X(void, DeleteProgram, (GLuint program), (program))                                                                \
    X(void, DeleteShader, (GLuint shader), (shader))                                                                   \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                          \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                                 \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params), (program, pname, params))                    \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog),                  \
      (program, bufSize, length, infoLog))                                                                             \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params), (shader, pname, params))                       \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog),                    \
      (shader, bufSize, length, infoLog))                                                                              \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                                \
    X(void, LinkProgram, (GLuint program), (program))                                                                  \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar** string, const GLint* length),                  \
      (shader, count, string, length))                                                                                 \
    X(void, UseProgram, (GLuint program), (program))                                                                   \
    X(void, Uniform1f, (GLint location, GLfloat x), (location, x))                                                     \
    X(void, Uniform3f, (GLint location, GLfloat x, GLfloat y, GLfloat z), (location, x, y, z))                         \
    X(void, Uniform4f, (GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (location, x, y, z, w))           \
    X(void, Uniform1i, (GLint location, GLint x), (location, x))                                                       \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),              \
      (location, count, transpose, value))                                                                             \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),              \
      (location, count, transpose, value))                                                                             \
    X(void, VertexAttribPointer,                                                                                       \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),              \
      (index, size, type, normalized, stride, pointer))                                                                \
    X(void, GenerateMipmap, (GLenum target), (target))                                                                 \
    X(void, BindVertexArray, (GLuint array), (array))                                                                  \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))                                        \
    X(void, GenVertexArrays, (GLsizei n, GLuint * arrays), (n, arrays))

/// The wrapper of one of GL_ENTRY_POINTS: gl + name, reported with the source "gl".
#define GL_CORE_ENTRY_POINT(result, name, params, args) GL_ENTRY_POINT(result, gl, name, params, args, "gl")
GL_ENTRY_POINTS(GL_CORE_ENTRY_POINT)
#undef GL_CORE_ENTRY_POINT
