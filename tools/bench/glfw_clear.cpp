// The benchmark's ceiling: a GLFW window that only clears and swaps, as fast as it can.
#include "glfw_window.h"

#include <GL/glcorearb.h>

int main()
{
    GLFWwindow* window = openBenchWindow("GLFW clear");
    const auto clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(glfwGetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<PFNGLCLEARPROC>(glfwGetProcAddress("glClear"));
    clearColor(0.3f, 0.5f, 0.9f, 0.0f);
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glfwSwapBuffers(window);
    }
    glfwTerminate();
    return 0;
}
