// Orbit's set-up (the content's shaders and texture, the cube), the mouse-driven camera
// in update, the frame, and shutdown.
#include "orbit.h"

#include "orbit_cube.h"

#include "input/keyboard.h"
#include "input/mouse.h"
#include "math/matrix3.h"
#include "math/matrix4.h"
#include "opengl/gl.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr const char* vertexShaderPath = "Content\\Shaders\\phong_point.vert";
constexpr const char* fragmentShaderPath = "Content\\Shaders\\phong_point.frag";
constexpr const char* colorMapPath = "Content\\Textures\\classic_floor_tile_diffuse.jpg";

// These index the mouse's currentButtonStates and previousButtonStates arrays.
constexpr int leftButton = 0;
constexpr int rightButton = 1;

// The light stays in the world where the camera starts, so the faces the camera turns
// towards fall into shade.
constexpr float lightPosition[3] = {0.0f, 0.0f, 4.0f};
constexpr float lightRadius = 8.0f;

// One vertex shader input: its name in the shader, its number of floats, and its byte offset
// inside OrbitVertex.
struct Attribute {
    const char* name;
    GLint components;
    std::uintptr_t offset;
};

// The entries must follow OrbitVertex: 3, 3 and 2 floats at byte offsets 0, 12 and 24, with a
// stride of 32. A changed field there needs a matching change here.
const Attribute attributes[3] = {
    {"VertexPosition", 3, offsetof(OrbitVertex, position)},
    {"VertexNormal", 3, offsetof(OrbitVertex, normal)},
    {"VertexTexCoord", 2, offsetof(OrbitVertex, texCoord)},
};

// Sets a vec4 uniform with its fourth component fixed at 1. The program argument serves only the
// name lookup; the value goes to whichever program is in use, so the caller must have made this
// one current.
void setUniform(GLuint program, const char* name, float r, float g, float b)
{
    glUniform4f(glGetUniformLocation(program, name), r, g, b, 1.0f);
}

}  // namespace

// Zero marks a GL object as not yet created, which is what shutdown tests after an init that
// stopped halfway.
Orbit::Orbit() : colorMapTexture(nullptr), shaderProgram(0), vertexArray(0), vertexBuffer(0)
{
    // Replaces the base class's default title; run reads it when it creates the window, so the
    // constructor is early enough.
    windowTitle = "Orbit";
}

Orbit::~Orbit() = default;

void Orbit::init(int, char**)
{
    shaderProgram = loadShaderProgram(vertexShaderPath, fragmentShaderPath);
    // The link message wins if there is one, otherwise the compile message is thrown. The
    // exception reaches run, which calls shutdown and then shows the text.
    if (!shaderProgram)
        throw std::runtime_error(!linkErrorMessage.empty() ? linkErrorMessage : compileErrorMessage);
    colorMapTexture = loadTexture(colorMapPath);
    if (!colorMapTexture)
        throw std::runtime_error("Unable to load texture: classic_floor_tile_diffuse.jpg");

    // A local array is enough, because glBufferData copies its 36 vertices of 32 bytes, 1152 in
    // all, before init returns.
    const OrbitCubeVertices vertices = orbitCubeVertices();
    glGenVertexArrays(1, &vertexArray);
    // The vertex array must be bound before the attribute calls below, since it records them along
    // with the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    for (const Attribute& attribute : attributes) {
        const GLint location = glGetAttribLocation(shaderProgram, attribute.name);
        // A name the program has no active attribute for gives -1, which the cast to GLuint would
        // turn into a huge index, so that attribute is skipped.
        if (location < 0)
            continue;
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.components, GL_FLOAT, GL_FALSE,
                              sizeof(OrbitVertex), reinterpret_cast<const void*>(attribute.offset));
        glEnableVertexAttribArray(static_cast<GLuint>(location));
    }
    glBindVertexArray(0);

    glUseProgram(shaderProgram);
    // Texture unit 0, the one render binds the color map to.
    glUniform1i(glGetUniformLocation(shaderProgram, "ColorMapSampler"), 0);
    // The light never moves, so its position is sent once here and render leaves it alone.
    glUniform3f(glGetUniformLocation(shaderProgram, "PointLight1.position"), lightPosition[0], lightPosition[1],
                lightPosition[2]);
    glUniform1f(glGetUniformLocation(shaderProgram, "PointLight1.radius"), lightRadius);
    setUniform(shaderProgram, "PointLight1.ambient", 1.0f, 1.0f, 1.0f);
    setUniform(shaderProgram, "PointLight1.diffuse", 1.0f, 1.0f, 1.0f);
    setUniform(shaderProgram, "PointLight1.specular", 1.0f, 1.0f, 1.0f);
    setUniform(shaderProgram, "Material1.ambient", 0.2f, 0.2f, 0.2f);
    setUniform(shaderProgram, "Material1.diffuse", 0.6f, 0.6f, 0.6f);
    setUniform(shaderProgram, "Material1.specular", 0.4f, 0.4f, 0.4f);
    glUniform1f(glGetUniformLocation(shaderProgram, "Material1.shininess"), 32.0f);
    glUseProgram(0);
}

// The elapsed time is ignored: the camera moves by mouse counts and wheel notches, so its speed
// does not depend on the frame rate.
void Orbit::update(float)
{
    if (keyboard.keyPressed(VK_ESCAPE)) {
        exitCode = 0;
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }

    // NOTE: the mouse keeps the motion of the last raw-input message until the next one
    // comes, so the motion is taken here once: a held button with a still mouse turns nothing.
    if (mouse.currentButtonStates[leftButton])
        camera.turn(mouse.deltaX, mouse.deltaY);
    // Cleared even when the button is up, so that motion made before a press does not make the
    // camera jump once the button goes down.
    mouse.deltaX = 0.0f;
    mouse.deltaY = 0.0f;

    camera.zoom(mouse.wheelDelta);

    // Acts only where the button is down now and was up before, so holding it does not keep
    // resetting the camera.
    if (mouse.currentButtonStates[rightButton] && !mouse.previousButtonStates[rightButton])
        camera.reset();
}

void Orbit::render()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Matrix4 projection;
    // The cube's corners lie about 0.87 from the origin. At the nearest distance of 1.5 they stay
    // at least 0.63 ahead of the eye, beyond the near plane of 0.5; at the farthest, 8, they reach
    // 8.87, well within 20.
    projection.perspective(90.0f, static_cast<float>(windowWidth) / static_cast<float>(windowHeight), 0.5f, 20.0f);
    Matrix4 view;
    // The camera's pitch limit of 80 degrees keeps the line of sight from becoming parallel to
    // this up vector, where the view would have no defined sideways direction.
    view.lookAt(camera.eye(), Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
    const Matrix4 model;
    // The cube stays put and the view is rigid, so the normals turn with the view alone.
    Matrix3 normal;
    // Takes the rotation block without inverting it, as the inverse transpose of a rotation is the
    // rotation itself. A scaled model would need the full calculation.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            normal.n[3 * column + row] = view.m[4 * column + row];

    glUseProgram(shaderProgram);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ProjectionMatrix"), 1, GL_FALSE, projection.m);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ViewMatrix"), 1, GL_FALSE, view.m);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ModelMatrix"), 1, GL_FALSE, model.m);
    glUniformMatrix3fv(glGetUniformLocation(shaderProgram, "NormalMatrix"), 1, GL_FALSE, normal.n);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorMapTexture->id);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Each name is zeroed once deleted, so a second call does nothing. The texture is left out because
// textures owns it.
void Orbit::shutdown()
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
        glDeleteProgram(shaderProgram);
        shaderProgram = 0;
    }
}
