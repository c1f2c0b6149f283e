// Builds a shader program from a vertex and a fragment shader file: compiles both and links
// them; on failure it returns 0 and composes the reason in one of the two error texts.
#include "resources/shader_program.h"

#include "opengl/gl.h"
#include "resources/host_path.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The file's bytes, or nothing when it cannot be read. Only a regular file is opened: a
// directory opens as a stream of no real length, and a named pipe blocks in the open until
// a writer comes.
std::string readSource(const std::string& path)
{
    std::string source;
    std::error_code notRegular;
    if (!std::filesystem::is_regular_file(path, notRegular))
        return source;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return source;
    // A length that the file cannot report (-1) is a failure, not a size.
    const long length = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (length > 0) {
        source.resize(static_cast<std::size_t>(length));
        std::rewind(file);
        source.resize(std::fread(&source[0], 1, source.size(), file));
    }
    std::fclose(file);
    return source;
}

// A file that cannot be read gives an empty source: the driver's compile log reports it.
GLuint createShaderFromFile(const char* path, GLenum type)
{
    const std::string source = readSource(hostPath(path));
    const GLuint shader = glCreateShader(type);
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    return shader;
}

// One reader for both kinds of info log: they differ only in their two query functions.
// The log keeps the length GL reported, its terminating zero included.
template <auto queryLength, auto queryLog>
std::string infoLog(GLuint object)
{
    GLint length = 0;
    queryLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 0)
        length = 0;
    std::string log(static_cast<std::size_t>(length), '\0');
    queryLog(object, length, &length, &log[0]);
    return log;
}

std::string getShaderInfoLog(GLuint shader)
{
    return infoLog<&glGetShaderiv, &glGetShaderInfoLog>(shader);
}

std::string getProgramInfoLog(GLuint program)
{
    return infoLog<&glGetProgramiv, &glGetProgramInfoLog>(program);
}

std::string compileErrorText(const char* stage, const char* path, const std::string& log)
{
    return std::string("Error compiling GLSL ") + stage + " shader: '" + path + "'\n\nShader info log:\n" + log;
}

std::string linkErrorText(const char* vertexShaderPath, const char* fragmentShaderPath, const std::string& log)
{
    return std::string("Error linking GLSL shaders into a shader program.\nGLSL vertex shader: '") + vertexShaderPath +
           "'\nGLSL fragment shader: '" + fragmentShaderPath + "'\n\nProgram info log:\n" + log;
}

}  // namespace

GLuint buildShaderProgram(const char* vertexShaderPath, const char* fragmentShaderPath,
                          std::string& compileErrorMessage, std::string& linkErrorMessage)
{
    GLint status = 0;
    const GLuint vertexShader = createShaderFromFile(vertexShaderPath, GL_VERTEX_SHADER);
    glCompileShader(vertexShader);
    glGetShaderiv(vertexShader, GL_COMPILE_STATUS, &status);
    if (!status) {
        compileErrorMessage = getShaderInfoLog(vertexShader);
        glDeleteShader(vertexShader);
        compileErrorMessage = compileErrorText("vertex", vertexShaderPath, compileErrorMessage);
        return 0;
    }

    const GLuint fragmentShader = createShaderFromFile(fragmentShaderPath, GL_FRAGMENT_SHADER);
    glCompileShader(fragmentShader);
    glGetShaderiv(fragmentShader, GL_COMPILE_STATUS, &status);
    if (!status) {
        compileErrorMessage = getShaderInfoLog(fragmentShader);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        compileErrorMessage = compileErrorText("fragment", fragmentShaderPath, compileErrorMessage);
        return 0;
    }

    GLint linked = 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Attached shaders live on until their program is deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    if (linked)
        return program;

    linkErrorMessage = getProgramInfoLog(program);
    glDeleteProgram(program);
    linkErrorMessage = linkErrorText(vertexShaderPath, fragmentShaderPath, linkErrorMessage);
    return 0;
}
