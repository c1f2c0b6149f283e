// GL3Application's loaders: they hand the application's error texts, anisotropy and texture
// list to the resource builders.
#include "framework/gl3_application.h"

#include "resources/shader_program.h"
#include "resources/texture_loader.h"

GLuint GL3Application::loadShaderProgram(const char* vertexShaderPath, const char* fragmentShaderPath)
{
    return buildShaderProgram(vertexShaderPath, fragmentShaderPath, compileErrorMessage, linkErrorMessage);
}

Texture2D* GL3Application::loadTexture(const char* path)
{
    return loadTexture2D(path, anisotropy, maxAnisotropy, textures);
}
