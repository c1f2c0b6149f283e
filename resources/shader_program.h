/// \file
/// Building a shader program from two GLSL files; GL3Application::loadShaderProgram hands
/// it the application's two error texts.
#pragma once

#include "win32.h"

#include <string>

/// The linked program, or 0 with the reason composed in compileErrorMessage (a shader did not
/// compile) or linkErrorMessage (the program did not link); the other text is left as it was.
GLuint buildShaderProgram(const char* vertexShaderPath, const char* fragmentShaderPath,
                          std::string& compileErrorMessage, std::string& linkErrorMessage);
