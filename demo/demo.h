// Demo: the scene, a textured unit cube turning about the vertical axis under one
// per-fragment point light that the arrow keys move nearer or farther.
#pragma once

#include "framework/gl3_application.h"
#include "math/matrix3.h"
#include "math/matrix4.h"
#include "math/vector3.h"

class Demo : public GL3Application {
public:
    Demo();
    ~Demo() override;

    void init(int argc, char** argv) override;
    void render() override;
    // Releases exactly what init created, so it is safe after a partial init, or twice.
    void shutdown() override;
    void update(float elapsedTimeSec) override;

    // Fills the cube's vertex buffer and vertex array; needs the linked program.
    void buildCube();
    // The inverse transpose of the model-view matrix's rotation block.
    Matrix3& computeNormalMatrix();

    bool isPaused;
    float angle;  // degrees, in [0, 360)
    float lightRadius;
    Vector3 lightPosition;       // world coordinates
    Texture2D* colorMapTexture;  // owned by textures
    GLuint shaderProgram;
    GLuint vertexArray;
    GLuint vertexBuffer;
    Matrix4 projectionMatrix;
    Matrix4 viewMatrix;
    Matrix4 modelMatrix;
    Matrix3 normalMatrix;
};
