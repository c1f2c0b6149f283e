// Demo::render: one frame of the turning cube, with the matrices rebuilt and the uniform
// locations looked up anew each time; and the normal matrix it uploads.
#include "demo/demo.h"

#include "opengl/gl.h"

namespace {

constexpr float fieldOfViewX = 90.0f;
// The eye is 4 from the origin and the turning cube reaches at most about 0.71 towards or away
// from it, so its depths, about 3.29 to 4.71, lie between the two clip planes.
constexpr float nearClip = 1.0f;
constexpr float farClip = 20.0f;
const Vector3 eye{0.0f, 0.0f, 4.0f};
const Vector3 target{0.0f, 0.0f, 0.0f};
const Vector3 up{0.0f, 1.0f, 0.0f};
const Vector3 rotationAxis{0.0f, 1.0f, 0.0f};

}  // namespace

void Demo::render()
{
    glEnable(GL_DEPTH_TEST);
    // Culling relies on the cube's triangles running counter-clockwise seen from outside, GL's
    // default for a front face.
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.3f, 0.5f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // NOTE: a minimised window is 0 by 0; the aspect is then not finite and nothing shows.
    const float aspect = static_cast<float>(static_cast<double>(windowWidth) / static_cast<double>(windowHeight));
    projectionMatrix.perspective(fieldOfViewX, aspect, nearClip, farClip);
    viewMatrix.lookAt(eye, target, up);
    Matrix4 rotation;
    rotation.rotate(rotationAxis, angle);
    modelMatrix = rotation;

    glUseProgram(shaderProgram);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ProjectionMatrix"), 1, GL_FALSE, projectionMatrix.m);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ViewMatrix"), 1, GL_FALSE, viewMatrix.m);
    glUniformMatrix4fv(glGetUniformLocation(shaderProgram, "ModelMatrix"), 1, GL_FALSE, modelMatrix.m);
    const GLint normalMatrixLocation = glGetUniformLocation(shaderProgram, "NormalMatrix");
    // computeNormalMatrix reads the modelMatrix and viewMatrix members, so both must already hold
    // this frame's values.
    glUniformMatrix3fv(normalMatrixLocation, 1, GL_FALSE, computeNormalMatrix().n);
    // Sent every frame, since update moves the light with the arrow keys.
    glUniform3f(glGetUniformLocation(shaderProgram, "PointLight1.position"), lightPosition.x, lightPosition.y,
                lightPosition.z);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorMapTexture->id);
    glBindVertexArray(vertexArray);
    // 6 faces of 2 triangles with 3 vertices each make 36, the same as cubeVertexCount.
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Returns a reference to the normalMatrix member, which the next call overwrites. For a pure
// rotation the inverse transpose equals the block itself; it starts to matter once the model is
// scaled unevenly.
Matrix3& Demo::computeNormalMatrix()
{
    const Matrix4 modelView = modelMatrix * viewMatrix;
    // Copies the upper-left 3 by 3 block and so drops the translation. The strides differ: column
    // 1, row 2 goes from m[6] to n[5].
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            normalMatrix.n[3 * column + row] = modelView.m[4 * column + row];
    normalMatrix = normalMatrix.inverse().transpose();
    return normalMatrix;
}
