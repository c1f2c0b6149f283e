// Demo::render: the order of one frame's GL calls, the matrices it uploads and the frame of
// a minimised window.
#include "demo/demo.h"
#include "opengl/gl.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "support/sequence_table.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds by hand just what render uses: the program, a texture name, the cube and a window size.
// Demo::init is not called, so GDI+ is not needed here. The demo points at colorMap, which is
// declared before it and therefore outlives it.
class DemoRender : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        demo.shaderProgram =
            demo.loadShaderProgram("Content\\Shaders\\phong_point.vert", "Content\\Shaders\\phong_point.frag");
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_NE(demo.shaderProgram, 0u);
        // A name is enough, since the tests look at which texture is bound and not at its pixels.
        glGenTextures(1, &colorMap.id);
        demo.colorMapTexture = &colorMap;
        demo.buildCube();
        demo.windowWidth = 960;
        demo.windowHeight = 540;
        // Must stay the last step: the frame test compares the whole journal, so the calls of the
        // set-up have to be gone.
        sim::journal().clear();
    }

    void TearDown() override
    {
        // Shutdown releases the cube and the program but no texture, so the colour map is deleted
        // separately, and both before the window is taken down.
        demo.shutdown();
        glDeleteTextures(1, &colorMap.id);
        SimGlWindow::TearDown();
    }

    std::vector<float> uniform(const char* name) const
    {
        // Reads back what the simulated program holds after the upload. An unknown name gives an
        // empty vector, which fails a comparison instead of following a null pointer. An unknown
        // program id makes at() throw.
        const sim::Uniform* u = sim::glState().programs.at(demo.shaderProgram).uniform(name);
        return u ? u->floats : std::vector<float>{};
    }

    // The upper-left 3x3 block of modelMatrix * viewMatrix, in the same storage order.
    std::vector<float> modelViewRotation() const
    {
        // Elements 3, 7 and 11 are skipped as the fourth of each group, and 12 to 15 hold the
        // translation, which must not affect normals.
        const Matrix4 mv = demo.modelMatrix * demo.viewMatrix;
        return {mv.m[0], mv.m[1], mv.m[2], mv.m[4], mv.m[5], mv.m[6], mv.m[8], mv.m[9], mv.m[10]};
    }

    Texture2D colorMap{};
    Demo demo;
};

std::vector<float> identity3()
{
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

// Checks the frame twice: first the journal for the order of the calls, then the simulated state
// for their effect.
TEST_F(DemoRender, AFrameSetsItsStateClearsDrawsOnceAndUnbinds)
{
    demo.render();

    // The frame's calls in their fixed order; the loader's look-ups of entry points are
    // incidental (each pointer is resolved on its first use, whichever frame that is).
    const std::string program = std::to_string(demo.shaderProgram);
    const auto lookUp = [](const char* function) { return CallRow{"wglGetProcAddress", function, optional}; };
    // Builds the detail as the journal writes it: the program's id, a space and the name in
    // quotes.
    const auto location = [&](const char* uniform) {
        return CallRow{"glGetUniformLocation", program + " \"" + uniform + "\""};
    };
    // The mask 17664 is 16384 + 1024 + 256, the colour, stencil and depth bits. The draw "4 0 36"
    // is GL_TRIANGLES from vertex 0 with 36 vertices: 6 faces of 2 triangles with 3 corners each.
    // The matrix and light rows give no arguments, because the tests below check those values. A
    // new GL call in render needs its row at the right place here.
    expectSequence(sim::journal().calls(), {{"glEnable", "2929"},  // GL_DEPTH_TEST
                                            {"glEnable", "2884"},  // GL_CULL_FACE
                                            {"glViewport", "0 0 960 540"},
                                            {"glClearColor", "0.3 0.5 0.9 0"},
                                            {"glClear", "17664"},  // colour, depth and stencil
                                            lookUp("glUseProgram"),
                                            {"glUseProgram", program},
                                            lookUp("glGetUniformLocation"),
                                            location("ProjectionMatrix"),
                                            lookUp("glUniformMatrix4fv"),
                                            {"glUniformMatrix4fv"},
                                            location("ViewMatrix"),
                                            {"glUniformMatrix4fv"},
                                            location("ModelMatrix"),
                                            {"glUniformMatrix4fv"},
                                            location("NormalMatrix"),
                                            lookUp("glUniformMatrix3fv"),
                                            {"glUniformMatrix3fv"},
                                            location("PointLight1.position"),
                                            lookUp("glUniform3f"),
                                            {"glUniform3f"},
                                            lookUp("glActiveTexture"),
                                            {"glActiveTexture", "33984"},  // GL_TEXTURE0
                                            {"glBindTexture", "3553 " + std::to_string(colorMap.id)},
                                            lookUp("glBindVertexArray"),
                                            {"glBindVertexArray", std::to_string(demo.vertexArray)},
                                            {"glDrawArrays", "4 0 36"},
                                            {"glBindVertexArray", "0"},
                                            {"glBindTexture", "3553 0"},
                                            {"glUseProgram", "0"}});

    const sim::GlState& gl = sim::glState();
    EXPECT_EQ(gl.enabledCaps.count(GL_DEPTH_TEST), 1u);
    EXPECT_EQ(gl.enabledCaps.count(GL_CULL_FACE), 1u);
    EXPECT_EQ(gl.viewport, (std::array<GLint, 4>{0, 0, 960, 540}));
    EXPECT_EQ(gl.clearColor, (std::array<GLfloat, 4>{0.3f, 0.5f, 0.9f, 0.0f}));
    EXPECT_EQ(gl.lastClearMask, static_cast<GLbitfield>(0x4500));
    EXPECT_EQ(gl.drawCount, 1);
    EXPECT_EQ(gl.lastDraw.mode, static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_EQ(gl.lastDraw.first, 0);
    EXPECT_EQ(gl.lastDraw.count, 36);
    // The values in lastDraw are those at the moment of the draw. The current bindings checked
    // after them are already zero, because the frame unbinds at its end.
    EXPECT_EQ(gl.lastDraw.program, demo.shaderProgram);
    EXPECT_EQ(gl.lastDraw.vertexArray, demo.vertexArray);
    EXPECT_EQ(gl.lastDraw.texture, colorMap.id);
    EXPECT_EQ(gl.currentProgram, 0u);
    EXPECT_EQ(gl.vertexArrayBinding, 0u);
    EXPECT_EQ(gl.activeTexture, static_cast<GLenum>(GL_TEXTURE0));
    EXPECT_EQ(gl.textureBindings[0], 0u);
}

TEST_F(DemoRender, AtAngleZeroTheCubeIsUnturnedAndTheCameraFourUnitsBack)
{
    // Differs from the 4.0 that init uploads, so the check below shows that render sends the
    // member's present value.
    demo.lightPosition = {0.0f, 0.0f, 2.5f};
    demo.render();

    EXPECT_EQ(uniform("ModelMatrix"), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The translation lies in elements 12 to 14, so the camera's distance appears as -4 in element
    // 14.
    EXPECT_EQ(uniform("ViewMatrix"), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4, 1}));
    EXPECT_EQ(uniform("NormalMatrix"), identity3());
    EXPECT_EQ(uniform("PointLight1.position"), (std::vector<float>{0.0f, 0.0f, 2.5f}));
    // With GL_FALSE, GL takes the 16 floats in the order they are stored. Changing the flag
    // without changing the layout of Matrix4 would move the translation into the wrong place.
    EXPECT_EQ(sim::glState().programs.at(demo.shaderProgram).uniform("ModelMatrix")->transpose, GL_FALSE);
}

TEST_F(DemoRender, TheNormalMatrixIsTheRotationOfTheModelView)
{
    // The angles lie in different quadrants, and 359.5 is just short of a full turn. A normal
    // matrix is in general the inverse transpose of the model-view, but for a pure rotation that
    // is the rotation itself, so the 3x3 block serves as the expected value.
    for (float angle : {30.0f, 90.0f, 200.0f, 359.5f}) {
        demo.angle = angle;
        demo.render();
        const std::vector<float> uploaded = uniform("NormalMatrix");
        // Must be read after render, which leaves the model and view matrices of this angle in the
        // demo.
        const std::vector<float> expected = modelViewRotation();
        // Stops the test before the loop if the upload is missing, since uniform() then returns an
        // empty vector.
        ASSERT_EQ(uploaded.size(), 9u);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(uploaded[i], expected[i], 1e-5f) << "angle " << angle << ", element " << i;
    }
}

TEST_F(DemoRender, TheProjectionFollowsTheWindowsAspect)
{
    demo.windowWidth = 800;
    demo.windowHeight = 600;
    demo.render();
    const std::vector<float> projection = uniform("ProjectionMatrix");
    ASSERT_EQ(projection.size(), 16u);
    // Element 0 scales x and element 5 scales y. A value of 1 means 45 degrees to each side, 90
    // across the width; the y scale is larger by the aspect, 800 / 600 = 4/3.
    EXPECT_NEAR(projection[0], 1.0f, 1e-5f);
    EXPECT_NEAR(projection[5], 4.0f / 3.0f, 1e-5f);
    // This element makes the clip-space w equal to minus the view-space z, which is what the
    // perspective division needs.
    EXPECT_EQ(projection[11], -1.0f);
}

TEST_F(DemoRender, AMinimisedWindowStillCompletesItsFrame)
{
    // A minimised window has a client area of 0 by 0, so there is no usable aspect ratio. The test
    // asks only that the frame still draws and unbinds; it says nothing about the projection.
    demo.windowWidth = 0;
    demo.windowHeight = 0;
    demo.render();
    const sim::GlState& gl = sim::glState();
    EXPECT_EQ(gl.viewport, (std::array<GLint, 4>{0, 0, 0, 0}));
    EXPECT_EQ(gl.drawCount, 1);
    EXPECT_EQ(gl.currentProgram, 0u);
}

}  // namespace
