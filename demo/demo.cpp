// Demo's construction, init (program, texture, cube and the uniforms that stay fixed for
// the whole run) and shutdown.
#include "demo/demo.h"

#include "opengl/gl.h"

#include <stdexcept>
#include <string>

namespace {

constexpr const char* vertexShaderPath = "Content\\Shaders\\phong_point.vert";
constexpr const char* fragmentShaderPath = "Content\\Shaders\\phong_point.frag";
constexpr const char* colorMapPath = "Content\\Textures\\classic_floor_tile_diffuse.jpg";

}  // namespace

// The three GL names start at 0, which shutdown reads as not created, so a failure early in init
// leaves it nothing to delete.
Demo::Demo()
    : isPaused(false),
      angle(0.0f),
      lightRadius(8.0f),
      lightPosition{0.0f, 0.0f, 4.0f},
      colorMapTexture(nullptr),
      shaderProgram(0),
      vertexArray(0),
      vertexBuffer(0)
{
}

Demo::~Demo() = default;

void Demo::init(int, char**)
{
    shaderProgram = loadShaderProgram(vertexShaderPath, fragmentShaderPath);
    // A program of 0 means failure. The link message is preferred, and the compile message is used
    // when that one is empty; run shows the text in its error box.
    if (!shaderProgram)
        throw std::runtime_error(!linkErrorMessage.empty() ? linkErrorMessage : compileErrorMessage);

    colorMapTexture = loadTexture(colorMapPath);
    if (!colorMapTexture)
        throw std::runtime_error("Unable to load texture: classic_floor_tile_diffuse.jpg");

    // This has to follow the shader load, because buildCube asks the program for its attribute
    // locations by name.
    buildCube();

    // glUniform calls write to the program in use, so it is made current before the first of them.
    glUseProgram(shaderProgram);
    // The sampler takes a texture unit index, not a texture name: 0 matches the GL_TEXTURE0 that
    // render binds to.
    glUniform1i(glGetUniformLocation(shaderProgram, "ColorMapSampler"), 0);
    glUniform3f(glGetUniformLocation(shaderProgram, "PointLight1.position"), lightPosition.x, lightPosition.y,
                lightPosition.z);
    // The radius is sent only here, while update also uses lightRadius as the farthest z of the
    // light; a change made later would move that limit but not the shader's value.
    glUniform1f(glGetUniformLocation(shaderProgram, "PointLight1.radius"), lightRadius);
    glUniform4f(glGetUniformLocation(shaderProgram, "PointLight1.ambient"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(glGetUniformLocation(shaderProgram, "PointLight1.diffuse"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(glGetUniformLocation(shaderProgram, "PointLight1.specular"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform4f(glGetUniformLocation(shaderProgram, "Material1.ambient"), 0.19225f, 0.19225f, 0.19225f, 1.0f);
    glUniform4f(glGetUniformLocation(shaderProgram, "Material1.diffuse"), 0.50754f, 0.50754f, 0.50754f, 1.0f);
    glUniform4f(glGetUniformLocation(shaderProgram, "Material1.specular"), 0.508273f, 0.508273f, 0.508273f, 1.0f);
    glUniform1f(glGetUniformLocation(shaderProgram, "Material1.shininess"), 51.2f);
}

void Demo::shutdown()
{
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
    if (vertexBuffer) {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
    if (shaderProgram) {
        // GL puts off deleting a program that is still in use, so it is released first.
        glUseProgram(0);
        glDeleteProgram(shaderProgram);
        shaderProgram = 0;
    }
}
