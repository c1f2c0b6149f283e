// The main loop: one frame's order, nothing but WaitMessage while the window is inactive
// or minimised, the quit message ending a drain, and a frame path that allocates nothing.
#include "sim/journal.h"
#include "sim/sim.h"
#include "support/allocation_counter.h"
#include "support/sequence_table.h"
#include "support/sim_fixture.h"

#include <string>
#include <vector>

namespace {

const std::vector<std::string> frameCalls = {
    "GetKeyState", "GetKeyboardState", "QueryPerformanceCounter", "update", "render", "SwapBuffers", "WaitMessage",
    "mark"};

// One active frame: the mouse's three button reads, the keyboard table, the timer, the hooks.
// The timer's first frame reads the counter once more, for its start.
const std::vector<CallRow> activeFrame = {
    {"GetKeyState"}, {"GetKeyState"}, {"GetKeyState"}, {"GetKeyboardState"}, {"QueryPerformanceCounter"},
    {"update"},      {"render"},      {"SwapBuffers"}};
const std::vector<CallRow> firstFrame = {{"GetKeyState"},
                                         {"GetKeyState"},
                                         {"GetKeyState"},
                                         {"GetKeyboardState"},
                                         {"QueryPerformanceCounter"},
                                         {"QueryPerformanceCounter"},
                                         {"update"},
                                         {"render"},
                                         {"SwapBuffers"}};

std::vector<CallRow> operator+(std::vector<CallRow> first, const std::vector<CallRow>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

using MainLoopTest = ApplicationFixture;

TEST_F(MainLoopTest, AFrameRefreshesMouseKeyboardAndTimerThenUpdatesRendersAndSwaps)
{
    application.onUpdate = [](TestApplication&, int frame) {
        if (frame == 1)
            sim::journal().record("mark");
        if (frame == 2)
            PostQuitMessage(0);
    };
    EXPECT_EQ(application.run(), 0);
    expectSequence(callsAmong(callsSinceMark(), frameCalls),
                   std::vector<CallRow>{{"render"}, {"SwapBuffers"}} + activeFrame);
}

TEST_F(MainLoopTest, AnInactiveWindowOnlyWaits)
{
    int waits = 0;
    application.onUpdate = [&](TestApplication& app, int frame) {
        if (frame == 1) {
            sim::deactivate(app.hWnd);
            for (int wait = 1; wait <= 3; ++wait)
                sim::whenWaiting([&waits, wait, hWnd = app.hWnd] {
                    sim::journal().record("mark");
                    ++waits;
                    if (wait == 3)
                        sim::activate(hWnd);
                });
        }
        if (frame == 2)
            closeLikeEscape(app);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(application.frames, 2);
    // Between the frames nothing of a frame runs, only the waits; after the last one the
    // window is active again and the next frame follows.
    const std::vector<CallRow> waiting = {{"WaitMessage"}, {"mark"},        {"WaitMessage"},
                                          {"mark"},        {"WaitMessage"}, {"mark"}};
    expectSequence(callsAmong(sim::journal().calls(), frameCalls), firstFrame + waiting + activeFrame);
}

TEST_F(MainLoopTest, AMinimisedWindowOnlyWaitsUntilItIsRestored)
{
    // Minimising deactivates with the minimised flag, which leaves hasFocus set.
    int waits = 0;
    application.onUpdate = [&](TestApplication& app, int frame) {
        if (frame == 1) {
            ShowWindow(app.hWnd, SW_MINIMIZE);
            for (int wait = 1; wait <= 3; ++wait)
                sim::whenWaiting([&waits, wait, hWnd = app.hWnd] {
                    ++waits;
                    if (wait == 3)
                        SendMessageA(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);  // as the taskbar does
                });
        }
        if (frame == 2)
            closeLikeEscape(app);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(application.frames, 2);
}

// Minimised from outside while full screen, then restored and activated by the host: the
// restoring events arrive after the loop last looked and before it waits. Whatever order the
// host gives them in, the wait ends and the next frame follows (with no wait left to run, a
// wait that blocked would abort the test).
TEST_F(MainLoopTest, ARestoreThatArrivesJustBeforeTheWaitEndsIt)
{
    struct Order {
        const char* name;
        bool focusLostFirst;
        bool focusBeforeRestore;
    };
    const Order orders[] = {
        {"unmapped then unfocused; focused then mapped", false, true},
        {"unmapped then unfocused; mapped then focused", false, false},
        {"unfocused then unmapped; focused then mapped", true, true},
        {"unfocused then unmapped; mapped then focused", true, false},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        startFresh();
        TestApplication program;
        program.startFullScreen = true;
        program.onUpdate = [&order](TestApplication& app, int frame) {
            if (frame == 2) {
                closeLikeEscape(app);
                return;
            }
            if (frame != 1)
                return;
            RECT client{};
            GetClientRect(app.hWnd, &client);
            // The loop's drain after this frame polls once; its wait polls next.
            sim::atNextPolls([&order, hWnd = app.hWnd, client] {
                if (order.focusLostFirst)
                    platform::feed::activation(hWnd, false);
                platform::feed::clientAreaChanged(hWnd, client, true);
                if (!order.focusLostFirst)
                    platform::feed::activation(hWnd, false);
            });
            sim::atNextPolls([&order, hWnd = app.hWnd, client] {
                if (order.focusBeforeRestore)
                    platform::feed::activation(hWnd, true);
                platform::feed::clientAreaChanged(hWnd, client, false);
                if (!order.focusBeforeRestore)
                    platform::feed::activation(hWnd, true);
            });
        };
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.frames, 2);
    }
}

TEST_F(MainLoopTest, TheFirstFrameAfterALongInactiveSpanKeepsTheAverage)
{
    sim::setPerformanceFrequency(1024);
    sim::setCounterAdvance(16);
    float averageBefore = 0.0f;
    application.onUpdate = [&](TestApplication& app, int frame) {
        if (frame == 60) {
            averageBefore = app.lastElapsedTime;
            sim::deactivate(app.hWnd);
            sim::whenWaiting([hWnd = app.hWnd] {
                sim::scriptCounterValues({sim::counterValue() + 10 * 1024});
                sim::activate(hWnd);
            });
        }
        if (frame == 61)
            closeLikeEscape(app);
    };
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(application.lastElapsedTime, averageBefore);
}

TEST_F(MainLoopTest, TheQuitMessageEndsTheDrainAndLeavesTheRestQueued)
{
    application.onUpdate = [](TestApplication&, int frame) {
        if (frame == 1) {
            PostQuitMessage(5);
            sim::keyDown('Q');
        }
    };
    // Looked at in the shutdown hook: the teardown after it ends the window, and with it the
    // messages queued for the window.
    MSG message{};
    bool left = false;
    application.onShutdown = [&](TestApplication&) { left = PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); };
    EXPECT_EQ(application.run(), 5);
    EXPECT_EQ(application.frames, 1);
    ASSERT_TRUE(left);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('Q'));
}

TEST_F(MainLoopTest, FramesAllocateNothing)
{
    constexpr int firstCounted = 10;
    constexpr int lastCounted = 1010;
    std::size_t allocations = 0;
    sim::journal().setEnabled(false);
    application.onUpdate = [&](TestApplication& app, int frame) {
        if (frame == firstCounted)
            allocation_counter::start();
        if (frame == lastCounted) {
            allocations = allocation_counter::stop();
            closeLikeEscape(app);
        }
    };
    EXPECT_EQ(application.run(), 0);
    sim::journal().setEnabled(true);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
