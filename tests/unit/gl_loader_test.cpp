// The entry-point loader: one look-up per entry point, a missing one reported on every call,
// and a resolved pointer kept whatever happens to the context it was found under.
#include "opengl/gl.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/assertion_reports.h"
#include "support/sim_gl_window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Calls GL functions through the loader and counts in the journal the look-ups they cause. The
// first call to a function looks up its name and stores the pointer, and later calls use it
// directly. An answer that counts as missing is not stored, so the next call looks again and
// reports again. Tests that need a missing function set procAddressOverrides before its first
// call, because a stored pointer would hide the change.
std::size_t lookUpsOf(const std::string& name)
{
    std::size_t count = 0;
    for (const sim::Call& call : sim::journal().callsOf("wglGetProcAddress"))
        count += call.detail == name;
    return count;
}

// Each test starts as the process does: no pointer resolved yet (SimGlWindow starts fresh).
using GlLoaderTest = SimGlWindow;

TEST_F(GlLoaderTest, AnEntryPointIsLookedUpOnceByItsExactName)
{
    const GLuint program = glCreateProgram();
    glUseProgram(program);
    glUseProgram(0);
    glUseProgram(program);

    EXPECT_EQ(lookUpsOf("glCreateProgram"), 1u);
    EXPECT_EQ(lookUpsOf("glUseProgram"), 1u);
    // Four GL calls to two different functions, so one look-up each makes two.
    EXPECT_EQ(sim::journal().callsOf("wglGetProcAddress").size(), 2u) << "no variant names are asked for";
    const std::vector<sim::Call> uses = sim::journal().callsOf("glUseProgram");
    ASSERT_EQ(uses.size(), 3u) << "every call reaches the driver";
    EXPECT_EQ(uses[1].detail, "0");
    EXPECT_EQ(uses[2].detail, std::to_string(program));
}

// Null and the small error values some drivers answer all count as missing.
class MissingEntryPointTest : public GlLoaderTest, public ::testing::WithParamInterface<std::intptr_t> {};

TEST_P(MissingEntryPointTest, IsReportedOnEveryCallAndLookedUpAgain)
{
    sim::glPersonality().procAddressOverrides["glUniform1i"] = GetParam();
    sim::glPersonality().procAddressOverrides["glCreateProgram"] = GetParam();
    // Collects failed assertions while it is in scope, so the calls below can go on after a report
    // that would otherwise end the process.
    AssertionReports reports;

    glUniform1i(0, 7);
    glUniform1i(0, 7);
    EXPECT_EQ(glCreateProgram(), 0u) << "a missing entry point that returns a value returns zero";

    ASSERT_EQ(reports.reports().size(), 3u);
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(reports.reports()[call].expression, "pfnUniform1i != 0");
        EXPECT_EQ(reports.reports()[call].source, "gl");
        EXPECT_EQ(reports.reports()[call].line, 0u) << "the source names no file, so no line either";
        EXPECT_EQ(reports.reports()[call].function, "glUniform1i");
    }
    EXPECT_EQ(reports.reports()[2].expression, "pfnCreateProgram != 0");
    EXPECT_EQ(lookUpsOf("glUniform1i"), 2u);
    EXPECT_EQ(pfnUniform1i, nullptr) << "an error value is never stored";
    EXPECT_TRUE(sim::journal().callsOf("glUniform1i").empty()) << "nothing is called through a missing pointer";
}

INSTANTIATE_TEST_SUITE_P(AnswersForMissingNames, MissingEntryPointTest,
                         ::testing::Values(std::intptr_t{0}, std::intptr_t{1}, std::intptr_t{2}, std::intptr_t{3},
                                           std::intptr_t{-1}));

TEST_F(GlLoaderTest, APointerFoundUnderADeletedContextIsStillUsed)
{
    GLuint first = 0;
    glGenBuffers(1, &first);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    // Stored in the fixture's member so that it no longer holds the deleted context.
    context = wglCreateContext(deviceContext);
    ASSERT_TRUE(wglMakeCurrent(deviceContext, context));

    GLuint second = 0;
    glGenBuffers(1, &second);

    // One look-up for two calls shows that the second went through the pointer found under the
    // first context.
    EXPECT_EQ(lookUpsOf("glGenBuffers"), 1u);
    EXPECT_NE(second, 0u);
    EXPECT_EQ(sim::glState().buffers.count(second), 1u);
}

TEST_F(GlLoaderTest, ForgettingSetsEveryResolvedPointerBackSoItIsLookedUpAgain)
{
    const GLuint program = glCreateProgram();
    glUseProgram(program);
    gl::forgetEntryPoints();
    EXPECT_EQ(pfnCreateProgram, nullptr);
    EXPECT_EQ(pfnUseProgram, nullptr);

    glUseProgram(program);
    gl::forgetEntryPoints();
    glUseProgram(0);

    EXPECT_EQ(lookUpsOf("glUseProgram"), 3u);
    EXPECT_EQ(lookUpsOf("glCreateProgram"), 1u);
    EXPECT_EQ(sim::journal().callsOf("glUseProgram").size(), 3u);
}

// Off Windows the stand-in exports only some OpenGL 1.1 functions; the others are wrapped, and a
// driver that lacks one (WebGL has no glPolygonMode) is met with the loader's rule.
TEST_F(GlLoaderTest, AnOpenGL11FunctionTheStandInDoesNotExportIsLookedUpAndReportedMissingLikeAnyOther)
{
    AssertionReports reports;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].expression, "pfnPolygonMode != 0");
    EXPECT_EQ(reports.reports()[0].source, "gl");
    EXPECT_EQ(lookUpsOf("glPolygonMode"), 1u);
}

TEST_F(GlLoaderTest, TheStandardReportNamesThePointerAndTheLoaderAndEndsTheProcess)
{
    sim::glPersonality().procAddressOverrides["glActiveTexture"] = 0;
    // No AssertionReports object here, so the standard report runs. EXPECT_DEATH makes the call in
    // a child process, which lets the test program survive, and matches what it writes to stderr
    // with any line number.
    EXPECT_DEATH(glActiveTexture(GL_TEXTURE0), "gl:[0-9]+: glActiveTexture: Assertion `pfnActiveTexture != 0' failed");
}

}  // namespace
