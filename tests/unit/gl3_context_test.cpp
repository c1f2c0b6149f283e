// GL3Application's OpenGL 3 context: the pixel format for each samples setting, the
// attribute lists tried, the anisotropy limit, each failure's message through run, and a
// teardown that releases exactly what was acquired.
#include "opengl/WGL_ARB_create_context.h"
#include "opengl/gl.h"
#include "platform/driver/wgl_names.h"
#include "sim/gl.h"
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/sequence_table.h"
#include "support/sim_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Makes the application's OpenGL 3 context on a simulated driver and compares the recorded calls
// and the driver's state with small tables. Tests that call createGL3Context themselves make the
// window first and call teardown at the end, while the failure test leaves both to run. The
// driver's settings, the journal and the live contexts are global, so each pass of a loop calls
// startFresh before it changes the driver. The class only republishes two inherited methods for
// the tests.
class ContextApplication : public TestApplication {
public:
    using GL3Application::createGL3Context;
    using GL3Application::teardown;
};

class GL3ContextTest : public SimFixture {
protected:
    void createWindowAndContext()
    {
        ASSERT_TRUE(application.createWindow());
        sim::journal().clear();
        application.createGL3Context();
    }
    ContextApplication application;
};

// The calls made on the application's own window, not on the extension layer's dummies.
std::vector<sim::Call> applicationCalls(const std::string& function)
{
    return callsAmong(callsOutsideDummyWindows(), {function});
}

// The calls that release something in the teardown that follows the shutdown hook.
std::vector<std::string> teardownCalls()
{
    const std::vector<std::string> releases = {"glDeleteTextures", "wglMakeCurrent", "wglDeleteContext",
                                               "ReleaseDC",        "DestroyWindow",  "UnregisterClassA"};
    std::vector<std::string> calls;
    bool afterShutdown = false;
    for (const sim::Call& call : sim::journal().calls()) {
        if (afterShutdown && std::find(releases.begin(), releases.end(), call.function) != releases.end())
            calls.push_back(call.function);
        // Updated after the check, so collecting starts with the call that follows the shutdown
        // record and earlier releases are left out. Without that record the list stays empty.
        afterShutdown = afterShutdown || call.function == "shutdown";
    }
    return calls;
}

// The samples of the driver's format of this number; -1 when there is no such format.
int samplesOfFormat(int format)
{
    const std::vector<sim::PixelFormat>& formats = sim::glPersonality().pixelFormats;
    // Format numbers start at 1, and GetPixelFormat answers 0 when none is set. So 1 reads element
    // 0, while 0 gives -1, which matches no expected sample count.
    if (format < 1 || format > static_cast<int>(formats.size()))
        return -1;
    return formats[static_cast<std::size_t>(format - 1)].samples;
}

TEST_F(GL3ContextTest, ThePixelFormatFollowsTheSamplesSetting)
{
    struct Case {
        int samples;
        std::vector<int> sampleCounts;  // what the driver accepts
        int formatSamples;              // the samples of the format set
        std::size_t choosePixelFormatCalls;
        std::size_t multisampleQueries;
    };
    // Setting 0 sends no multisample query. Setting -1 looks for the highest accepted count: with
    // 2, 4 and 8 accepted it ends at 8 on the second query, and with none accepted it falls back
    // to ChoosePixelFormat after five. A definite count gets one query: 4 is accepted, while 6 is
    // refused and goes straight to a format without samples, though the driver would take 4.
    const Case cases[] = {
        {0, {2, 4, 8}, 0, 1, 0}, {-1, {2, 4, 8}, 8, 0, 2}, {-1, {}, 0, 1, 5},
        {4, {2, 4, 8}, 4, 0, 1}, {6, {2, 4}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        startFresh();
        sim::glPersonality().acceptSampleCounts(c.sampleCounts);
        ContextApplication app;
        app.samples = c.samples;
        ASSERT_TRUE(app.createWindow());
        sim::journal().clear();
        app.createGL3Context();

        EXPECT_EQ(samplesOfFormat(GetPixelFormat(app.hDC)), c.formatSamples) << "samples " << c.samples;
        EXPECT_EQ(applicationCalls("ChoosePixelFormat").size(), c.choosePixelFormatCalls) << "samples " << c.samples;
        EXPECT_EQ(sim::journal().callsOf("wglChoosePixelFormatARB").size(), c.multisampleQueries)
            << "samples " << c.samples;
        app.teardown();
    }
}

TEST_F(GL3ContextTest, TheDescriptorAsksForCompositionFromVersion6On)
{
    struct Case {
        DWORD osMajorVersion;
        const char* detail;
    };
    // The two flag words differ only by 0x8000, PFD_SUPPORT_COMPOSITION. Versions 5 and 6 lie on
    // either side of the limit, and 10 shows that the flag stays for later ones.
    for (const Case& c : {Case{5, "flags=0x0025"}, Case{6, "flags=0x8025"}, Case{10, "flags=0x8025"}}) {
        startFresh();
        sim::setOsMajorVersion(c.osMajorVersion);
        ContextApplication app;
        ASSERT_TRUE(app.createWindow());
        sim::journal().clear();
        app.createGL3Context();

        for (const char* function : {"ChoosePixelFormat", "SetPixelFormat"}) {
            const std::vector<sim::Call> calls = applicationCalls(function);
            ASSERT_EQ(calls.size(), 1u) << function;
            EXPECT_EQ(calls[0].detail, c.detail) << function << " on version " << c.osMajorVersion;
        }
        app.teardown();
    }
}

TEST_F(GL3ContextTest, TheVersionsAreTriedFrom32CoreDownTo30)
{
    using namespace platform::wgl;
    // Each list is pairs of name and value ended by 0. Only the 3.2 list has a profile mask,
    // because profiles begin with that version.
    const std::vector<int> gl32 = {
        contextMajorVersion,   3, contextMinorVersion, 2, contextFlags, contextForwardCompatibleBit, contextProfileMask,
        contextCoreProfileBit, 0};
    const std::vector<int> gl31 = {contextMajorVersion,         3, contextMinorVersion, 1, contextFlags,
                                   contextForwardCompatibleBit, 0};
    const std::vector<int> gl30 = {contextMajorVersion,         3, contextMinorVersion, 0, contextFlags,
                                   contextForwardCompatibleBit, 0};
    struct Case {
        std::vector<platform::ContextRequest> accepted;
        std::vector<std::vector<int>> tried;
    };
    // The first case accepts all three versions and must still stop at 3.2. In the second, 3.2 is
    // refused and 3.1 taken, so 3.0 is never asked for.
    const Case cases[] = {
        {{{3, 2, 2, 1}, {3, 1, 2, 0}, {3, 0, 2, 0}}, {gl32}},
        {{{3, 1, 2, 0}}, {gl32, gl31}},
        {{{3, 0, 2, 0}}, {gl32, gl31, gl30}},
    };
    for (const Case& c : cases) {
        startFresh();
        sim::glPersonality().contextVersions = c.accepted;
        ContextApplication app;
        ASSERT_TRUE(app.createWindow());
        app.createGL3Context();

        EXPECT_EQ(sim::glState().contextAttributeLists, c.tried);
        EXPECT_EQ(wglGetCurrentContext(), app.hRC);
        // Just one live context means that refused attempts and the extension layer's own set-up
        // left none behind.
        EXPECT_EQ(sim::liveContextCount(), 1);
        app.teardown();
        EXPECT_EQ(sim::liveContextCount(), 0);
    }
}

TEST_F(GL3ContextTest, TheAnisotropyLimitIsQueriedUnderTheNewContextWhenSupported)
{
    sim::glPersonality().maxAnisotropy = 8;
    createWindowAndContext();
    EXPECT_EQ(application.maxAnisotropy, 8);
    const std::vector<sim::Call>& calls = sim::journal().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().function, "glGetIntegerv") << "the last call, after making the context current";
    // The order matters because glGetIntegerv answers for the current context, so the limit can be
    // read only after the new context is bound.
    EXPECT_EQ(calls[calls.size() - 2].function, "wglMakeCurrent");
    application.teardown();
}

TEST_F(GL3ContextTest, WithoutAnisotropicFilteringTheLimitIsOneAndNotQueried)
{
    sim::glPersonality().glExtensions = "GL_ARB_multisample";
    // A value that is neither the expected 1 nor a likely default, so the test passes only if
    // context creation writes the limit itself.
    application.maxAnisotropy = 5;
    createWindowAndContext();
    EXPECT_EQ(application.maxAnisotropy, 1);
    EXPECT_TRUE(sim::journal().callsOf("glGetIntegerv").empty());
    application.teardown();
}

// Makes the context as the driver would, then refuses to make any context current.
HGLRC WINAPI createThenRefuseBinding(HDC dc, HGLRC share, const int* attributes)
{
    using Create = HGLRC(WINAPI*)(HDC, HGLRC, const int*);
    // Looked up by name because pfnCreateContextAttribsARB points at this function during the
    // test, and a call through it would recurse without end.
    const auto create = gl::entryPointAs<Create>(gl::findEntryPoint("wglCreateContextAttribsARB"));
    const HGLRC context = create(dc, share, attributes);
    // Set only once the context exists, so earlier bindings still succeed and the failure falls on
    // the new context, which teardown must then delete.
    sim::glPersonality().makeCurrentFails = true;
    return context;
}

struct Failure {
    const char* message;
    std::function<void()> inject;
    std::vector<std::string> teardown;  // what the teardown after it releases
};

TEST_F(GL3ContextTest, EachFailureEndsRunWithItsMessageAndATeardownOfWhatWasAcquired)
{
    const std::vector<std::string> releaseDC = {"ReleaseDC", "DestroyWindow", "UnregisterClassA"};
    // The rows follow how far creation gets. A failed GetDC leaves only the window and its class
    // to release, and the next four rows add the device context. In the last row a context exists
    // too, so it is unbound and deleted before the device context and the window it was made for.
    const Failure failures[] = {
        {"GetDC() failed.", [] { sim::failNext(platform::StandIn::GetDC); }, {"DestroyWindow", "UnregisterClassA"}},
        {"GetVersionEx() failed.", [] { sim::failNext(platform::StandIn::GetVersionExA); }, releaseDC},
        {"SetPixelFormat() failed.", [] { sim::failAlways(platform::StandIn::SetPixelFormat); }, releaseDC},
        {"Required extension WGL_ARB_create_context is not supported.",
         [] { sim::glPersonality().wglExtensions = "WGL_ARB_pixel_format"; }, releaseDC},
        {"wglCreateContextAttribsARB() failed for OpenGL 3 context.",
         [] { sim::glPersonality().contextVersions.clear(); }, releaseDC},
        {"wglMakeCurrent() failed for OpenGL 3 context.",
         [] { pfnCreateContextAttribsARB = createThenRefuseBinding; },
         {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow", "UnregisterClassA"}},
    };
    for (const Failure& failure : failures) {
        startFresh();
        TestApplication app;
        app.samples = 0;
        app.onInit = [](TestApplication&) { ADD_FAILURE() << "init runs after a failed context"; };
        failure.inject();
        const int result = app.run();

        EXPECT_EQ(result, 1) << failure.message;
        ASSERT_EQ(sim::messageBoxes().size(), 1u) << failure.message;
        EXPECT_EQ(sim::messageBoxes()[0].text, failure.message);
        EXPECT_EQ(sim::messageBoxes()[0].caption, "GL3Application Unhandled Exception");
        // The hook runs although init never did, and teardownCalls needs its record to know where
        // the teardown begins.
        EXPECT_EQ(sim::journal().callsOf("shutdown").size(), 1u) << failure.message;
        EXPECT_EQ(teardownCalls(), failure.teardown) << failure.message;
        EXPECT_EQ(sim::liveContextCount(), 0) << failure.message;
        EXPECT_EQ(app.hDC, nullptr) << failure.message;
        EXPECT_EQ(app.hRC, nullptr) << failure.message;
    }
}

TEST_F(GL3ContextTest, TeardownDeletesEveryTextureAndReleasesTheContexts)
{
    createWindowAndContext();
    for (int i = 0; i < 2; ++i) {
        auto texture = std::make_shared<Texture2D>();
        glGenTextures(1, &texture->id);
        application.textures.push_back(texture);
    }
    application.teardown();

    // Checks the driver's own textures, since the application's list keeps both records and can't
    // show whether they were deleted.
    EXPECT_TRUE(sim::glState().textures.empty());
    EXPECT_EQ(application.textures.size(), 2u) << "the records stay until the application goes";
    EXPECT_EQ(sim::liveContextCount(), 0);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(application.hDC, nullptr);
    EXPECT_EQ(application.hRC, nullptr);
    EXPECT_EQ(applicationCalls("UnregisterClassA").size(), 1u);
    EXPECT_EQ(applicationCalls("UnregisterClassA")[0].detail, "GL3ApplicationWindowClass");
}

}  // namespace
