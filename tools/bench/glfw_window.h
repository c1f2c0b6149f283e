// The window that both GLFW programs of the benchmark draw in, asked for as Lumarel asks for
// its own: half the primary screen, centred, a 3.2 core forward-compatible context with
// 4 samples, 24 depth and 8 stencil bits, and swap interval 0.
#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

// Ends the process with a message when GLFW or the context cannot be had.
GLFWwindow* openBenchWindow(const char* title);
