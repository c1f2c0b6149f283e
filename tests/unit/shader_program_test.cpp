// loadShaderProgram: the program it returns, and the texts it leaves when a stage fails.
#include "framework/gl3_application.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "support/scratch_folder.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The fake GL reports info log lengths with the terminating zero, as GL does; the texts keep it.
std::string logText(const std::string& log)
{
    // The added zero counts in the length, and string comparison sees it: a log of 21 characters
    // is expected as 22. An empty log has length 0 and gets no terminator.
    return log.empty() ? std::string() : log + '\0';
}

// Each test starts with two sources that compile and link, and overwrites one of them to make a
// chosen stage fail.
class ShaderProgram : public SimGlWindow {
protected:
    void SetUp() override
    {
        // The base goes first, as loading a program needs the window and GL context it sets up.
        SimGlWindow::SetUp();
        writeFile(vertexPath, "#version 130\nvoid main() { gl_Position = vec4(0.0); }\n");
        writeFile(fragmentPath, "#version 130\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    }

    static void writeFile(const std::string& path, const std::string& text)
    {
        // Binary mode keeps line ends as written, which the byte for byte source check relies on.
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Shows how far a load came: 1 means that it stopped after the vertex stage, 2 that it reached
    // the fragment stage.
    std::size_t shadersCreated() const { return sim::journal().callsOf("glCreateShader").size(); }

    // Must stay above the two paths, since members are initialised in order of declaration and
    // both paths are built from it.
    const ScratchFolder folder{"shader_program_test"};
    const std::string vertexPath = folder.file("a.vert");
    const std::string fragmentPath = folder.file("a.frag");
    GL3Application application;
};

TEST_F(ShaderProgram, BothStagesCompiledGiveALinkedProgramAndLeaveTheTextsAlone)
{
    // Seeded texts show that a successful load neither writes nor clears them; empty ones could
    // not tell the difference.
    application.compileErrorMessage = "earlier compile text";
    application.linkErrorMessage = "earlier link text";
    const GLuint program = application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str());

    ASSERT_NE(program, 0u);
    const sim::GlState& gl = sim::glState();
    ASSERT_EQ(gl.programs.count(program), 1u);
    EXPECT_TRUE(gl.programs.at(program).linked);
    // The size is asserted before index 1 is read below. Vertex is attached first and fragment
    // second.
    ASSERT_EQ(gl.programs.at(program).attachedShaders.size(), 2u);
    // The source arrives byte for byte, and both shaders go with the program.
    EXPECT_EQ(gl.shaders.at(gl.programs.at(program).attachedShaders[1]).source,
              "#version 130\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    for (GLuint shader : gl.programs.at(program).attachedShaders)
        EXPECT_TRUE(gl.shaders.at(shader).deletePending);
    EXPECT_EQ(application.compileErrorMessage, "earlier compile text");
    EXPECT_EQ(application.linkErrorMessage, "earlier link text");
}

TEST_F(ShaderProgram, AVertexStageThatFailsNamesItsFileAndStopsBeforeTheFragmentStage)
{
    writeFile(vertexPath, "#error\n");
    sim::glPersonality().vertexCompileLog = "0:1(1): error: broken";
    // Seeded to show that a compile failure leaves the link text alone.
    application.linkErrorMessage = "untouched";

    EXPECT_EQ(application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str()), 0u);
    EXPECT_EQ(application.compileErrorMessage, "Error compiling GLSL vertex shader: '" + vertexPath +
                                                   "'\n"
                                                   "\n"
                                                   "Shader info log:\n" +
                                                   logText("0:1(1): error: broken"));
    EXPECT_EQ(application.linkErrorMessage, "untouched");
    // One shader created and none left alive: the failed one was deleted, and the fragment file
    // never became a shader.
    EXPECT_EQ(shadersCreated(), 1u);
    EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
}

TEST_F(ShaderProgram, AFragmentStageThatFailsNamesOnlyItsFileAndDeletesBothShaders)
{
    writeFile(fragmentPath, "#error\n");
    sim::glPersonality().fragmentCompileLog = "0:2(3): error: no output";

    EXPECT_EQ(application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str()), 0u);
    EXPECT_EQ(application.compileErrorMessage, "Error compiling GLSL fragment shader: '" + fragmentPath +
                                                   "'\n"
                                                   "\n"
                                                   "Shader info log:\n" +
                                                   logText("0:2(3): error: no output"));
    EXPECT_EQ(shadersCreated(), 2u);
    // The program is created only after both stages compile, so here there is none to clean up.
    EXPECT_TRUE(sim::journal().callsOf("glCreateProgram").empty());
    EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
}

TEST_F(ShaderProgram, AProgramThatFailsToLinkNamesBothFilesAndKeepsTheCompileText)
{
    // This source passes the compile stage and fails at the link, which is why the message names
    // both files.
    writeFile(fragmentPath, "#link_error\n");
    sim::glPersonality().linkLog = "error: no main";

    EXPECT_EQ(application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str()), 0u);
    EXPECT_EQ(application.linkErrorMessage,
              "Error linking GLSL shaders into a shader program.\n"
              "GLSL vertex shader: '" +
                  vertexPath +
                  "'\n"
                  "GLSL fragment shader: '" +
                  fragmentPath +
                  "'\n"
                  "\n"
                  "Program info log:\n" +
                  logText("error: no main"));
    // Still the empty text of a new application, since neither compile failed.
    EXPECT_EQ(application.compileErrorMessage, "");
    EXPECT_EQ(sim::glState().liveObjectCount(), 0u);
}

TEST_F(ShaderProgram, AnEmptyInfoLogEndsTheTextAfterItsHeading)
{
    sim::glPersonality().vertexCompileLog = "";
    sim::glPersonality().linkLog = "";

    writeFile(vertexPath, "#error\n");
    EXPECT_EQ(application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str()), 0u);
    // The text is compared from its first blank line to its end, so even a lone terminating zero
    // after the heading would fail the test.
    EXPECT_EQ(application.compileErrorMessage.substr(application.compileErrorMessage.find("\n\n")),
              "\n\nShader info log:\n");

    // Overwrites the failing source: the vertex stage now compiles, and the same application goes
    // on to fail at the link.
    writeFile(vertexPath, "#link_error\n");
    EXPECT_EQ(application.loadShaderProgram(vertexPath.c_str(), fragmentPath.c_str()), 0u);
    EXPECT_EQ(application.linkErrorMessage.substr(application.linkErrorMessage.find("\n\n")),
              "\n\nProgram info log:\n");
}

TEST_F(ShaderProgram, AMissingFileIsCompiledAsAnEmptySource)
{
    EXPECT_EQ(application.loadShaderProgram("no_such_folder\\missing.vert", fragmentPath.c_str()), 0u);
    // A search backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the log open.
    EXPECT_EQ(application.compileErrorMessage.rfind(
                  "Error compiling GLSL vertex shader: 'no_such_folder\\missing.vert'\n", 0),
              0u);
    // The one compile is the vertex stage's: the unreadable file still reaches the compiler, and
    // its failure ends the load.
    EXPECT_EQ(sim::journal().callsOf("glCompileShader").size(), 1u);
}

TEST_F(ShaderProgram, ABackslashedPathReachesTheFileOnThisHost)
{
    writeFile(folder.file("b.vert"), "// from the folder\n");

    // The joined path is a temporary that lives until the call returns, long enough for the loader
    // to use its c_str().
    const GLuint program = application.loadShaderProgram((folder.path() + "\\b.vert").c_str(), fragmentPath.c_str());

    ASSERT_NE(program, 0u);
    const sim::GlState& gl = sim::glState();
    EXPECT_EQ(gl.shaders.at(gl.programs.at(program).attachedShaders[0]).source, "// from the folder\n");
}

}  // namespace
