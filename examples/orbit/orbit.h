// Orbit: the lit, textured cube held still while the mouse moves the camera round it:
// drag with the left button to orbit, the wheel to come nearer or go farther, the right
// button to return to the start; Escape quits.
#pragma once

#include "orbit_camera.h"

#include "framework/gl3_application.h"

class Orbit : public GL3Application {
public:
    Orbit();
    ~Orbit() override;

    void init(int argc, char** argv) override;
    void update(float elapsedTimeSec) override;
    void render() override;
    // Releases what init created, so it is safe after a partial init.
    void shutdown() override;

    OrbitCamera camera;
    Texture2D* colorMapTexture;  // owned by textures
    GLuint shaderProgram;
    GLuint vertexArray;
    GLuint vertexBuffer;
};
