// The benchmark's GLFW program: the benchmark's scene in the window that Lumarel asks for.
#include "bench_scene.h"
#include "glfw_window.h"

int main()
{
    GLFWwindow* window = openBenchWindow("GLFW scene");
    BenchScene scene([](const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); });
    const double start = glfwGetTime();
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        scene.draw(width, height, glfwGetTime() - start);
        glfwSwapBuffers(window);
    }
    glfwTerminate();
    return 0;
}
