// openBenchWindow: the benchmark's GLFW window and context.
#include "glfw_window.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    const char* reason = nullptr;
    // glfwGetError may be called even when glfwInit has failed, and it sets reason to null if no
    // error is stored, hence the fallback text.
    glfwGetError(&reason);
    std::fprintf(stderr, "bench: %s: %s\n", what, reason ? reason : "no reason given");
    std::exit(1);
}

}  // namespace

GLFWwindow* openBenchWindow(const char* title)
{
    if (!glfwInit())
        fail("glfwInit");
    const GLFWvidmode* screen = glfwGetVideoMode(glfwGetPrimaryMonitor());
    if (!screen)
        fail("glfwGetVideoMode");
    // Hints apply to the next glfwCreateWindow, and glfwInit resets them, so they belong between
    // the two calls.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    // Kept hidden until it has been centred, so the window never shows at its first position.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // A 1920 x 1080 screen gives a 960 x 540 window placed at (480, 270).
    const int width = screen->width / 2, height = screen->height / 2;
    GLFWwindow* window = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!window)
        fail("glfwCreateWindow");
    glfwSetWindowPos(window, (screen->width - width) / 2, (screen->height - height) / 2);
    glfwMakeContextCurrent(window);
    // The interval belongs to the current context, so this must follow glfwMakeContextCurrent.
    glfwSwapInterval(0);
    glfwShowWindow(window);
    return window;
}
