// Fuzzes the shader reader of loadShaderProgram on the sim driver: any bytes as the two
// source files and as the compiler's info log. GL must receive each file's text as it is up
// to its first zero byte, and a failure must name its file or files and carry the whole log.
// An input is split at the first two "\0\1" pairs: vertex source, fragment source, log.
#include "framework/gl3_application.h"
#include "opengl/gl.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string folder = "/tmp/lumarel_shader_fuzz_" + std::to_string(getpid());
const std::string vertexPath = folder + "/a.vert";
const std::string fragmentPath = folder + "/a.frag";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A sim window with a GL context current, as the scene has when it builds its program.
void openContext()
{
    sim::reset();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ShaderFuzzWindowClass";
    require(RegisterClassExA(&windowClass) != 0);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "fuzz", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    HDC deviceContext = GetDC(window);
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    require(SetPixelFormat(deviceContext, ChoosePixelFormat(deviceContext, &descriptor), &descriptor));
    require(wglMakeCurrent(deviceContext, wglCreateContext(deviceContext)));
}

std::vector<std::string> split(const std::string& input)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (int cut = 0; cut < 2; ++cut) {
        const std::size_t separator = input.find(std::string("\0\1", 2), start);
        if (separator == std::string::npos)
            break;
        parts.push_back(input.substr(start, separator - start));
        start = separator + 2;
    }
    parts.push_back(input.substr(start));
    parts.resize(3);
    return parts;
}

std::string upToZero(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    system(("mkdir -p " + folder).c_str());
    openContext();
    sim::journal().setEnabled(false);  // it would grow with every input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts = split(std::string(reinterpret_cast<const char*>(data), size));
    std::ofstream(vertexPath, std::ios::binary) << parts[0];
    std::ofstream(fragmentPath, std::ios::binary) << parts[1];
    sim::GlPersonality& personality = sim::glPersonality();
    personality.vertexCompileLog = personality.fragmentCompileLog = personality.linkLog = parts[2];

    GL3Application application;
    const GLuint program = application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str());
    if (program != 0) {
        // The shaders live on, attached, until their program goes.
        std::vector<std::string> sources;
        for (const auto& [name, shader] : sim::glState().shaders)
            sources.push_back(shader.source);
        require(sources == (std::vector<std::string>{upToZero(parts[0]), upToZero(parts[1])}));
        require(application.compileErrorMessage.empty() && application.linkErrorMessage.empty());
        glDeleteProgram(program);
        return 0;
    }
    const std::string& compile = application.compileErrorMessage;
    const std::string& link = application.linkErrorMessage;
    require(compile.empty() != link.empty());
    if (link.empty())
        require(startsWith(compile, "Error compiling GLSL vertex shader: '" + vertexPath + "'\n") ||
                startsWith(compile, "Error compiling GLSL fragment shader: '" + fragmentPath + "'\n"));
    else
        require(startsWith(link, "Error linking GLSL shaders into a shader program.\nGLSL vertex shader: '" +
                                     vertexPath + "'\nGLSL fragment shader: '" + fragmentPath + "'\n"));
    require((compile + link).find(parts[2]) != std::string::npos);
    return 0;
}
