// Extension queries: the name set gathered from one dummy window, exact membership, the
// retries while it is empty, and substring queries on the current context's strings.
#include "opengl/dummy_gl_window.h"
#include "opengl/extensions.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/assertion_reports.h"
#include "support/sim_fixture.h"
#include "support/sim_gl_window.h"

#include <string>

namespace {

// Counts by the window class in the call's detail, so a window made by a fixture or an application
// does not count. The comparison adds 1 when it is true and 0 otherwise.
std::size_t dummyWindowsCreated()
{
    std::size_t count = 0;
    for (const sim::Call& call : sim::journal().callsOf("CreateWindowExA"))
        count += call.detail == DummyGLWindow::className;
    return count;
}

// Has to run before the query that reads the strings, because names and strings already gathered
// are kept and not read again.
void scriptExtensions(const char* glNames, const char* wglNames)
{
    sim::GlPersonality& personality = sim::glPersonality();
    personality.glExtensions = glNames;
    personality.wglExtensions = wglNames;
}

using ExtensionsTest = SimFixture;

TEST_F(ExtensionsTest, TheSetIsGatheredFromExactlyOneDummyWindow)
{
    // The first query builds the dummy window and gathers GL and WGL names together. The next one,
    // for a GL name, is answered from the set, so the count stays at 1.
    EXPECT_TRUE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_EQ(dummyWindowsCreated(), 1u);
    EXPECT_TRUE(isExtensionSupported("GL_EXT_texture_filter_anisotropic"));
    EXPECT_EQ(dummyWindowsCreated(), 1u);

    // The window was only a means to read the strings: its context is gone and its class is
    // unregistered by the time the query returns.
    EXPECT_EQ(sim::liveContextCount(), 0);
    EXPECT_EQ(sim::journal().callsOf("UnregisterClassA").size(), 1u);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the pump leaves nothing behind";
}

TEST_F(ExtensionsTest, MembershipIsByExactName)
{
    // Puts leading and doubled spaces, a tab and each of the other white-space characters between
    // the names, and lists GL_shared in both strings, so splitting and merging are tested
    // together.
    scriptExtensions("  GL_first GL_shared\tGL_tab\nGL_line\r\n\v\fGL_last", "WGL_first  GL_shared WGL_last");
    struct Case {
        const char* name;
        bool supported;
    };
    // A change of case, an added space, a shortened name and a lengthened one must all miss. The
    // empty name and a null pointer are valid questions with the answer false.
    const Case cases[] = {
        {"GL_first", true},   {"GL_tab", true},    {"GL_line", true},    {"GL_last", true},   {"WGL_first", true},
        {"WGL_last", true},   {"GL_shared", true}, {"gl_first", false},  {"GL_FIRST", false}, {" GL_first", false},
        {"GL_first ", false}, {"GL_", false},      {"GL_firstX", false}, {"", false},         {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isExtensionSupported(c.name), c.supported) << (c.name ? c.name : "(null)");
    // Fifteen queries and still one window: a name that is not found does not cause a rebuild once
    // the set holds something.
    EXPECT_EQ(dummyWindowsCreated(), 1u);
}

// Whatever step of the dummy window fails, the answer is false, the attempt leaves nothing
// behind, and the next call builds again.
class FailedDummyWindowTest : public SimFixture, public ::testing::WithParamInterface<platform::StandIn> {};

TEST_P(FailedDummyWindowTest, AnswersFalseReleasesAllAndTriesAgain)
{
    // Only the next call of the chosen function fails, so the second query below finds a working
    // platform and can succeed.
    sim::failNext(GetParam());
    EXPECT_FALSE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_EQ(sim::liveContextCount(), 0);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(sim::journal().callsOf("RegisterClassExA").size(), sim::journal().callsOf("UnregisterClassA").size());
    MSG message{};
    // PM_NOREMOVE only looks. A message left over from the dummy window, above all a quit message,
    // would otherwise reach the application's own loop.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "no message is left for the application";

    EXPECT_TRUE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_EQ(sim::liveContextCount(), 0);
}

// The steps stand in the order in which a GL window is made, so each row fails with a little more
// to release than the one before. A new step in the dummy window should get its value here.
INSTANTIATE_TEST_SUITE_P(Steps, FailedDummyWindowTest,
                         ::testing::Values(platform::StandIn::RegisterClassExA, platform::StandIn::CreateWindowExA,
                                           platform::StandIn::GetDC, platform::StandIn::SetPixelFormat,
                                           platform::StandIn::wglCreateContext, platform::StandIn::wglMakeCurrent));

TEST_F(ExtensionsTest, WhileNoNameWasFoundEveryCallBuildsAgain)
{
    // Neither source supplies a name, so the set stays empty, and an empty set is what makes the
    // next query build again. Two queries therefore mean two windows.
    sim::glPersonality().glExtensions = "";
    sim::glPersonality().wglExtensions.reset();
    EXPECT_FALSE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_FALSE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_EQ(dummyWindowsCreated(), 2u);
}

TEST_F(ExtensionsTest, WithoutTheWglStringEntryPointOnlyGlNamesAreKnownAndNothingIsReported)
{
    scriptExtensions("GL_only", "WGL_ARB_create_context");
    // The address 0 makes the look-up of the entry point fail, so the WGL name scripted above
    // can't be read although the driver has it.
    sim::glPersonality().procAddressOverrides["wglGetExtensionsStringARB"] = 0;
    // Must exist before the queries, so that a report made while the set is being gathered is
    // caught.
    AssertionReports reports;
    EXPECT_TRUE(isExtensionSupported("GL_only"));
    EXPECT_FALSE(isExtensionSupported("WGL_ARB_create_context"));
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(ExtensionsTest, WithANullGlStringTheWglNamesStillFillTheSet)
{
    sim::glPersonality().glExtensions.reset();
    EXPECT_TRUE(isExtensionSupported("WGL_ARB_create_context"));
}

// The application's own context is current before the queries here.
class ExtensionsUnderAContextTest : public SimGlWindow {
protected:
    void SetUp() override
    {
        SimGlWindow::SetUp();
        // Empties the set after the window is up, so the first query in a test gathers it anew
        // with the application's context current.
        resetExtensionNames();
    }
    void TearDown() override
    {
        // The kept strings and the name set outlive a single test, so both are dropped here before
        // the next one scripts other names.
        forgetExtensionStrings();
        resetExtensionNames();
        SimGlWindow::TearDown();
    }
};

TEST_F(ExtensionsUnderAContextTest, BuildingTheSetLeavesNoContextCurrent)
{
    ASSERT_EQ(wglGetCurrentContext(), context);
    EXPECT_TRUE(isExtensionSupported("WGL_ARB_create_context"));
    // Gathering makes the dummy context current in place of the caller's and does not put the old
    // one back. Code that asks for an extension must make its own context current again before
    // further GL calls.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(sim::liveContextCount(), 1) << "only the application's context is left";
}

TEST_F(ExtensionsUnderAContextTest, StringsAreSearchedForSubstrings)
{
    // GL_NV_multisample_coverage is found from the second letter of the WGL name on.
    // GL_NV_coverage is not, because its parts occur but not next to each other. Unlike
    // isExtensionSupported, a match here does not prove that a whole name is listed.
    scriptExtensions("GL_ARB_multisample GL_EXT_bgra", "WGL_ARB_pixel_format WGL_NV_multisample_coverage");
    EXPECT_TRUE(extensionStringsContain("GL_NV_multisample_coverage")) << "contained in the WGL name";
    EXPECT_TRUE(extensionStringsContain("WGL_NV_multisample_coverage"));
    EXPECT_TRUE(extensionStringsContain("EXT_bg"));
    EXPECT_FALSE(extensionStringsContain("GL_NV_coverage"));
    EXPECT_EQ(wglGetCurrentContext(), context) << "the query makes no context of its own";
}

TEST_F(ExtensionsUnderAContextTest, KeptStringsServeUntilForgotten)
{
    scriptExtensions("GL_before", "");
    EXPECT_TRUE(extensionStringsContain("GL_before"));
    // The driver's strings change but the first query has kept the old ones, so the new name is
    // seen only after forgetExtensionStrings.
    scriptExtensions("GL_after", "");
    EXPECT_TRUE(extensionStringsContain("GL_before"));
    forgetExtensionStrings();
    EXPECT_TRUE(extensionStringsContain("GL_after"));
    EXPECT_FALSE(extensionStringsContain("GL_before"));
}

}  // namespace
