// run(): the order of the lifecycle, the exits and their codes, and what each failure
// leaves undone, read from the sim journal where the hooks record themselves.
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/sequence_table.h"
#include "support/sim_fixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The journal reduced to the calls a test is about, in order; the extension layer's
// temporary windows are left out.
std::vector<sim::Call> applicationCallsAmong(const std::vector<std::string>& names)
{
    // Those windows register a class and are created as well, and their calls would appear as
    // extra rows in the tables below.
    return callsAmong(callsOutsideDummyWindows(), names);
}

// A filter, not an expected order: the tables give that, with init ahead of ShowWindow. A listed
// call that a table has no row for fails the comparison, so leaving out MessageBoxA asserts that
// no box was shown.
const std::vector<std::string> lifecycle = {"GdiplusStartup", "RegisterClassExA", "CreateWindowExA",  "ShowWindow",
                                            "init",           "shutdown",         "UnregisterClassA", "MessageBoxA",
                                            "GdiplusShutdown"};

using RunTest = ApplicationFixture;

// The exit code is 9 from init until frame 3, where closeLikeEscape() overwrites it with 0, and
// run() returns that. A frame count of 3 shows that no further update ran once the close was
// posted.
TEST_F(RunTest, EscapeEndsWithZeroWhateverTheExitCodeWas)
{
    application.onInit = [](TestApplication& app) { app.exitCode = 9; };
    application.onUpdate = [](TestApplication& app, int frame) {
        if (frame == 3)
            closeLikeEscape(app);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.frames, 3);
    expectSequence(applicationCallsAmong(lifecycle), {{"GdiplusStartup"},
                                                      {"RegisterClassExA"},
                                                      {"CreateWindowExA"},
                                                      {"init"},
                                                      {"ShowWindow"},
                                                      {"shutdown"},
                                                      {"UnregisterClassA"},
                                                      {"GdiplusShutdown"}});
    EXPECT_FALSE(IsWindow(application.hWnd)) << "default processing of WM_CLOSE destroys the window";
}

// Unlike closeLikeEscape(), the close box does not touch exitCode, so the 9 set in init comes back
// from run().
TEST_F(RunTest, TheCloseBoxEndsWithTheExitCodeAsItStands)
{
    application.onInit = [](TestApplication& app) { app.exitCode = 9; };
    application.onUpdate = [](TestApplication& app, int frame) {
        if (frame == 2)
            sim::closeBox(app.hWnd);
    };
    EXPECT_EQ(application.run(), 9);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// Here the window disappears without the program asking for it. The loop still has to end, with no
// update after frame 2 and with the 4 set in init.
TEST_F(RunTest, AWindowThatTheHostDestroysEndsWithTheExitCodeAsItStands)
{
    application.onInit = [](TestApplication& app) { app.exitCode = 4; };
    application.onUpdate = [](TestApplication& app, int frame) {
        if (frame == 2)
            sim::destroyedByHost(app.hWnd);
    };
    EXPECT_EQ(application.run(), 4);
    EXPECT_EQ(application.frames, 2);
    EXPECT_TRUE(sim::messageBoxes().empty());
}

// The hook throws after TestApplication::init() has recorded itself, so init has its row, and
// shutdown follows although init did not finish. There is no ShowWindow row because the error
// comes before the window is shown.
TEST_F(RunTest, AnInitThatThrowsIsShutDownTornDownAndShown)
{
    application.onInit = [](TestApplication&) { throw std::runtime_error("Content\\missing.jpg did not load."); };
    EXPECT_EQ(application.run(), 1);

    expectSequence(applicationCallsAmong(lifecycle), {{"GdiplusStartup"},
                                                      {"RegisterClassExA"},
                                                      {"CreateWindowExA"},
                                                      {"init"},
                                                      {"shutdown"},
                                                      {"UnregisterClassA"},
                                                      {"MessageBoxA"},
                                                      {"GdiplusShutdown"}});
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box comes after the window's teardown, as the table shows, so it has no owner window to
    // name.
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].caption, "GL3Application Unhandled Exception");
    EXPECT_EQ(boxes[0].text, "Content\\missing.jpg did not load.");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_FALSE(IsWindowVisible(application.hWnd)) << "the window is never shown";
    // The handles are cleared as well as released, so the object does not keep stale ones after
    // run().
    EXPECT_EQ(application.hDC, nullptr);
    EXPECT_EQ(application.hRC, nullptr);
}

// GetDC fails when the window already exists but init has not been reached. Shutdown runs all the
// same, in contrast to WindowCreationFailureTest, where the failure comes earlier and no hook
// runs. The message is checked only for not being empty, so its wording can change freely.
TEST_F(RunTest, AFailingContextCreationIsShutDownWithoutInit)
{
    sim::failAlways(platform::StandIn::GetDC);
    EXPECT_EQ(application.run(), 1);

    expectSequence(applicationCallsAmong(lifecycle), {{"GdiplusStartup"},
                                                      {"RegisterClassExA"},
                                                      {"CreateWindowExA"},
                                                      {"shutdown"},
                                                      {"UnregisterClassA"},
                                                      {"MessageBoxA"},
                                                      {"GdiplusShutdown"}});
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "GL3Application Unhandled Exception");
    EXPECT_FALSE(boxes[0].text.empty());
}

// An exception from update leaves the main loop and reaches run(), which returns 1. The table
// fixes the order: shutdown, then the class is unregistered, then the box.
TEST_F(RunTest, AnErrorFromAFrameHookIsShownAfterTheLoop)
{
    application.onUpdate = [](TestApplication&, int frame) {
        if (frame == 2)
            throw std::logic_error("frame broke");
    };
    EXPECT_EQ(application.run(), 1);
    expectSequence(applicationCallsAmong({"shutdown", "UnregisterClassA", "MessageBoxA"}),
                   {{"shutdown"}, {"UnregisterClassA"}, {"MessageBoxA"}});
}

// An int is not a std::exception, so run() has no text to show and lets it through to the caller.
// Shutdown still runs first, and the missing MessageBoxA row means that no box appears.
TEST_F(RunTest, AnErrorOutsideTheStandardFamilyPassesThroughAfterShutdown)
{
    application.onInit = [](TestApplication&) { throw 42; };
    EXPECT_THROW(application.run(), int);
    expectSequence(applicationCallsAmong({"shutdown", "MessageBoxA"}), {{"shutdown"}});
}

// The single shutdown row is the point: a shutdown that throws must not be called again by the
// error handling. In the second case init's error is replaced, so the box says "shutdown broke"
// and not "init broke".
TEST_F(RunTest, AShutdownThatThrowsRunsOnceAndIsShown)
{
    struct Case {
        const char* name;
        bool initThrows;  // then the error path's own shutdown throws in place of init's error
    };
    for (const Case& c : {Case{"after the main loop", false}, Case{"after init threw", true}}) {
        SCOPED_TRACE(c.name);
        // The fixture freshens the platform once per test, so each case does it again and takes
        // its own application. Otherwise the first case's box would count in the second, where
        // exactly one is expected.
        startFresh();
        TestApplication app;
        if (c.initThrows)
            app.onInit = [](TestApplication&) { throw std::runtime_error("init broke"); };
        app.onUpdate = [](TestApplication& app, int) { closeLikeEscape(app); };
        app.onShutdown = [](TestApplication&) { throw std::runtime_error("shutdown broke"); };
        EXPECT_EQ(app.run(), 1);
        expectSequence(applicationCallsAmong({"init", "shutdown", "UnregisterClassA", "MessageBoxA"}),
                       {{"init"}, {"shutdown"}, {"UnregisterClassA"}, {"MessageBoxA"}}, c.name);
        ASSERT_EQ(sim::messageBoxes().size(), 1u);
        EXPECT_EQ(sim::messageBoxes()[0].text, "shutdown broke");
    }
}

// ApplicationFixture is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WindowCreationFailureTest : public ApplicationFixture, public ::testing::WithParamInterface<platform::StandIn> {};

// Without a window there is nothing for the hooks to set up or release, so neither init nor
// shutdown runs, and the result is 1 without a box. GDI+ is still shut down, which is the one row
// left.
TEST_P(WindowCreationFailureTest, EndsWithOneAndNoHookOrBox)
{
    sim::failAlways(GetParam());
    EXPECT_EQ(application.run(), 1);
    expectSequence(applicationCallsAmong({"init", "shutdown", "MessageBoxA", "ShowWindow", "GdiplusShutdown"}),
                   {{"GdiplusShutdown"}});
    // Nothing stays registered: the class can be registered again.
    sim::clearFailures();
    // The failures have to be cleared first, because one of the two parameters makes
    // RegisterClassExA itself fail.
    EXPECT_NE(RegisterClassExA(&application.windowClass), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, WindowCreationFailureTest,
                         ::testing::Values(platform::StandIn::RegisterClassExA, platform::StandIn::CreateWindowExA));

// The first three of these calls have to be the two SetWindowPos calls and then ShowWindow, so the
// window is already full screen when it appears. Calls after them are not compared.
TEST_F(RunTest, StartingFullScreenSwitchesBeforeTheWindowIsShown)
{
    application.startFullScreen = true;
    application.onUpdate = [](TestApplication& app, int) {
        EXPECT_TRUE(app.isFullScreen);
        closeLikeEscape(app);
    };
    EXPECT_EQ(application.run(), 0);
    const std::vector<sim::Call> calls = applicationCallsAmong({"SetWindowPos", "ShowWindow"});
    // Stops the test when there are fewer than three calls, since begin() + 3 would then point
    // past the end.
    ASSERT_GE(calls.size(), 3u);
    expectSequence(std::vector<sim::Call>(calls.begin(), calls.begin() + 3),
                   {{"SetWindowPos"}, {"SetWindowPos"}, {"ShowWindow"}});
}

// A process that runs the program a second time, with nothing put back in between: whatever
// way the first run ended, the second starts as the first did, makes the same lifecycle calls and
// ends as it did.
TEST_F(RunTest, ASecondRunInTheSameProcessStartsAsTheFirst)
{
    // Shared by the reference run and the second run, so both get the same script and their calls
    // can be compared.
    const auto endAtFrame3 = [](TestApplication& app, int frame) {
        if (frame == 3)
            closeLikeEscape(app);
    };
    const std::vector<std::string> calls = {"RegisterClassExA", "CreateWindowExA", "ShowWindow",       "init",
                                            "shutdown",         "DestroyWindow",   "UnregisterClassA", "MessageBoxA"};
    struct FirstRun {
        const char* name;
        std::function<void(TestApplication&)> script;
        int result;
    };
    // Each script installs its hooks on the application it is given, and result is what run() must
    // return for it: 0 for the Escape ending, 1 for the two that throw.
    const FirstRun firstRuns[] = {
        {"ended by Escape", [&](TestApplication& app) { app.onUpdate = endAtFrame3; }, 0},
        {"init threw",
         [](TestApplication& app) { app.onInit = [](TestApplication&) { throw std::runtime_error("no"); }; }, 1},
        {"an update threw",
         [](TestApplication& app) { app.onUpdate = [](TestApplication&, int) { throw std::runtime_error("no"); }; }, 1},
    };
    for (const FirstRun& first : firstRuns) {
        startFresh();
        std::vector<sim::Call> expected;
        {
            // The reference run on a fresh platform, whose calls are the expected ones. They are
            // read inside this block because the next startFresh() begins again for the run under
            // test.
            TestApplication fresh;
            fresh.onUpdate = endAtFrame3;
            ASSERT_EQ(fresh.run(), 0);
            expected = applicationCallsAmong(calls);
        }
        startFresh();
        {
            TestApplication app;
            first.script(app);
            EXPECT_EQ(app.run(), first.result) << first.name;
        }
        // Only the journal is emptied, so that the comparison sees the second run alone. Calling
        // startFresh() here would hide exactly what the test looks for: state that the first run
        // left behind.
        sim::journal().clear();
        TestApplication second;
        second.onUpdate = endAtFrame3;
        EXPECT_EQ(second.run(), 0) << first.name;
        EXPECT_EQ(second.frames, 3) << first.name;
        std::vector<CallRow> rows;
        // Only the function names are taken over. An empty detail matches any, so values that may
        // differ between two runs, such as handles, do not fail the comparison.
        for (const sim::Call& call : expected)
            rows.push_back({call.function});
        expectSequence(applicationCallsAmong(calls), rows, first.name);
    }
}

}  // namespace
