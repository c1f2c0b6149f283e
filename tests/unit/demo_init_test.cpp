// Demo's init and shutdown: the uniforms it sets, the failures it reports and what each
// leaves behind, and a shutdown that releases exactly what exists.
#include "demo/demo.h"
#include "sim/gl.h"
#include "sim/sim.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The model journals each GL 1.1 call by name before the fake GL journals it with its
// arguments; the calls with arguments are the ones that ran.
std::vector<sim::Call> glCallsRun()
{
    // A name counts only when it begins with "gl", so wgl calls are left out, and an entry with no
    // arguments is the name-only twin of a call and is skipped. The order of the journal is kept,
    // which the tests below rely on.
    std::vector<sim::Call> calls;
    for (const sim::Call& call : sim::journal().calls())
        if (call.function.rfind("gl", 0) == 0 && !call.detail.empty())
            calls.push_back(call);
    return calls;
}

// SetUp provides a current GL context and a running GDI+, which init needs to load its texture,
// but it does not call init. Each test does that itself, so it can script a failure first.
class DemoInit : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);
    }

    void TearDown() override
    {
        // The GL objects go first, while the window's context still exists. Tests that have
        // already shut down pass through here again, which is harmless because a second shutdown
        // makes no GL call.
        demo.shutdown();
        // Demo::shutdown leaves the textures alone, so their GL names are deleted here by hand.
        for (const auto& texture : demo.textures)
            glDeleteTextures(1, &texture->id);
        Gdiplus::GdiplusShutdown(gdiplusToken);
        SimGlWindow::TearDown();
    }

    // Turns the expected exception into its text. Since what() is a C string, the result stops at
    // the first zero character. An exception of another type is not caught and fails the test.
    std::string initFailure()
    {
        try {
            demo.init(0, nullptr);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        // Reached only when init returns normally. The sentence matches none of the expected
        // texts, so the comparison in the calling test fails and shows it.
        return "init did not fail";
    }

    ULONG_PTR gdiplusToken = 0;
    Demo demo;
};

TEST_F(DemoInit, TheUniformsGetTheirValuesEachRightAfterItsLocation)
{
    demo.init(0, nullptr);
    ASSERT_NE(demo.shaderProgram, 0u);
    ASSERT_NE(demo.colorMapTexture, nullptr);
    ASSERT_NE(demo.vertexArray, 0u);

    const std::vector<sim::Call> calls = glCallsRun();
    std::size_t i = 0;
    // Skips the calls that load the shaders, the texture and the cube. Afterwards i is the index
    // of glUseProgram, and the loop over the uniforms steps on from there.
    while (i < calls.size() && calls[i].function != "glUseProgram")
        ++i;
    ASSERT_LT(i, calls.size());
    EXPECT_EQ(calls[i].detail, std::to_string(demo.shaderProgram));

    struct Expected {
        const char* name;
        const char* setter;
        std::vector<float> values;
    };
    // The rows stand in the order of the uploads, so moving one uniform in init means moving its
    // row here. The sampler has no floats because glUniform1i stores an integer, which is checked
    // after the loop.
    const std::vector<Expected> expected = {
        {"ColorMapSampler", "glUniform1i", {}},
        {"PointLight1.position", "glUniform3f", {0.0f, 0.0f, 4.0f}},
        {"PointLight1.radius", "glUniform1f", {8.0f}},
        {"PointLight1.ambient", "glUniform4f", {1, 1, 1, 1}},
        {"PointLight1.diffuse", "glUniform4f", {1, 1, 1, 1}},
        {"PointLight1.specular", "glUniform4f", {1, 1, 1, 1}},
        {"Material1.ambient", "glUniform4f", {0.19225f, 0.19225f, 0.19225f, 1.0f}},
        {"Material1.diffuse", "glUniform4f", {0.50754f, 0.50754f, 0.50754f, 1.0f}},
        {"Material1.specular", "glUniform4f", {0.508273f, 0.508273f, 0.508273f, 1.0f}},
        {"Material1.shininess", "glUniform1f", {51.2f}},
    };
    // Up to and including glUseProgram there are i + 1 calls, then a look-up and a setter for each
    // of the 10 uniforms, so i + 21 in all. It is an ASSERT because the loop below indexes calls
    // without a check of its own.
    ASSERT_EQ(calls.size(), i + 1 + 2 * expected.size()) << "nothing else follows";
    const sim::Program& program = sim::glState().programs.at(demo.shaderProgram);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(calls[++i].function, "glGetUniformLocation");
        // The quotes belong to the search, so a longer name that merely contains this one does not
        // match.
        EXPECT_NE(calls[i].detail.find(std::string("\"") + e.name + "\""), std::string::npos) << calls[i].detail;
        EXPECT_EQ(calls[++i].function, e.setter);
        const sim::Uniform* uniform = program.uniform(e.name);
        ASSERT_NE(uniform, nullptr);
        EXPECT_EQ(uniform->floats, e.values);
    }
    // The sampler holds the number of a texture unit, not a texture id: 0 stands for GL_TEXTURE0,
    // the unit that render binds the colour map to.
    EXPECT_EQ(program.uniform("ColorMapSampler")->ints, std::vector<GLint>{0});
    EXPECT_EQ(sim::glState().currentProgram, demo.shaderProgram) << "left current";
}

TEST_F(DemoInit, EachFailureIsReportedWithItsTextAndLeavesOnlyWhatShutdownReleases)
{
    // One way to make init fail and what must be left of it. The member arrange is a plain
    // function pointer, so its lambdas can capture nothing and work on the global simulator. The
    // program survives only the texture failures, which come after a successful link.
    struct Failure {
        const char* what;
        void (*arrange)();
        const char* textStart;  // a shader failure's text goes on with the driver's log
        bool exact;
        bool programKept;
    };
    const Failure failures[] = {
        {"vertex shader", [] { sim::glPersonality().compileFailMarker = "VertexPosition"; },
         "Error compiling GLSL vertex shader: 'Content\\Shaders\\phong_point.vert'\n", false, false},
        {"fragment shader", [] { sim::glPersonality().compileFailMarker = "FragColor"; },
         "Error compiling GLSL fragment shader: 'Content\\Shaders\\phong_point.frag'\n", false, false},
        {"link", [] { sim::glPersonality().linkFailMarker = "void main"; },
         "Error linking GLSL shaders into a shader program.\n", false, false},
        {"texture", [] { sim::failNext(platform::StandIn::GdipCreateBitmapFromFile); },
         "Unable to load texture: classic_floor_tile_diffuse.jpg", true, true},
        {"texture larger than the GPU takes", [] { sim::glPersonality().maxTextureSize = 1; },
         "Unable to load texture: classic_floor_tile_diffuse.jpg", true, true},
    };
    // A copy, not a reference: arrange changes the global personality, and every round starts by
    // putting this copy back, so no failure carries over into the next row.
    const sim::GlPersonality original = sim::glPersonality();
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        sim::glPersonality() = original;
        f.arrange();
        // The same Demo serves all rows, so the texts of the previous failure are emptied before
        // init runs again.
        demo.compileErrorMessage.clear();
        demo.linkErrorMessage.clear();

        const std::string text = initFailure();
        if (f.exact)
            EXPECT_EQ(text, f.textStart);
        else
            EXPECT_EQ(text.rfind(f.textStart, 0), 0u) << text;
        EXPECT_EQ(demo.shaderProgram != 0, f.programKept);
        // The cube is still unbuilt at each of these failures, so its two names must be zero even
        // where the program is kept.
        EXPECT_EQ(demo.vertexArray, 0u);
        EXPECT_EQ(demo.vertexBuffer, 0u);
        EXPECT_TRUE(demo.textures.empty());

        // After a failed init, shutdown has to release a kept program. A count of zero also shows
        // that the failed step left no shader or texture of its own, and it gives the next row an
        // empty start.
        demo.shutdown();
        EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
    }
}

TEST_F(DemoInit, ALinkFailureIsReportedEvenWhenACompileTextIsLeft)
{
    // Stands for a text left by an earlier attempt. The link failure must neither report it in
    // place of its own log nor change it.
    demo.compileErrorMessage = "an earlier compile failure";
    sim::glPersonality().linkFailMarker = "void main";
    const std::string reported = initFailure();
    // The text ends with the log's terminating zero, where the exception's text ends.
    EXPECT_EQ(reported, demo.linkErrorMessage.c_str());
    EXPECT_EQ(demo.compileErrorMessage, "an earlier compile failure");
}

TEST_F(DemoInit, ShutdownDeletesTheCubeThenTheProgramAndLeavesTheTexture)
{
    demo.init(0, nullptr);
    // Shutdown sets the member to zero, so the id is saved for the comparison with the argument of
    // glDeleteProgram.
    const GLuint program = demo.shaderProgram;
    // Drops the calls of init, so that the list below holds those of shutdown alone.
    sim::journal().clear();

    demo.shutdown();
    std::vector<std::string> functions;
    for (const sim::Call& call : glCallsRun())
        functions.push_back(call.function);
    EXPECT_EQ(functions,
              (std::vector<std::string>{"glDeleteVertexArrays", "glDeleteBuffers", "glUseProgram", "glDeleteProgram"}));
    // Index 3 is glDeleteProgram, the last of the four calls listed above.
    EXPECT_EQ(glCallsRun()[3].detail, std::to_string(program));
    EXPECT_EQ(demo.shaderProgram, 0u);
    EXPECT_EQ(demo.vertexArray, 0u);
    EXPECT_EQ(demo.vertexBuffer, 0u);
    EXPECT_NE(demo.colorMapTexture, nullptr);
    EXPECT_EQ(sim::glState().liveObjectCount(), 1u) << "the texture is the framework's to delete";

    sim::journal().clear();
    demo.shutdown();
    EXPECT_TRUE(glCallsRun().empty()) << "a second shutdown does nothing";
}

TEST_F(DemoInit, ShutdownOfADemoThatNeverInitialisedMakesNoGlCall)
{
    demo.shutdown();
    // Walks the journal itself and not glCallsRun, so even a call recorded by name alone would
    // fail the test. Names that begin with wgl pass, because the prefix is tested at position 0.
    for (const sim::Call& call : sim::journal().calls())
        EXPECT_NE(call.function.rfind("gl", 0), 0u) << call.function;
}

}  // namespace
