// The message rules of the platform stand-in that the system's loop and window code rely on.
#include "sim/sim.h"
#include "support/sequence_table.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks the order in which windows get their messages during creation, refusal, closing and
// quitting. Each test makes a window of the Recorder class, whose procedure writes into the shared
// log seen, and then compares the log or the messages it took from the queue itself. The procedure
// reads its answers to the creation messages from two globals, which a test sets before create()
// and SetUp puts back.
MessageLog seen;
// What the procedure answers to WM_CREATE: 0 lets the creation go on, -1 refuses it.
LRESULT createResult = 0;
BOOL ncCreateResult = TRUE;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message of a creation: the rows call the window A.
    if (message == WM_GETMINMAXINFO)
        seen.name(window, 'A');
    // Logged before the early returns below, so that a refused message still appears in the
    // sequence.
    seen.received(window, message, wParam, lParam);
    if (message == WM_NCCREATE && !ncCreateResult)
        return FALSE;
    if (message == WM_CREATE)
        return createResult;
    return seen.defaultProcessing(window, message, wParam, lParam);
}

class PlatformMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        seen.clear();
        createResult = 0;
        ncCreateResult = TRUE;
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = recordingProcedure;
        windowClass.lpszClassName = "Recorder";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
    }
    void TearDown() override { sim::reset(); }

    HWND create()
    {
        return CreateWindowExA(0, "Recorder", "", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
};

TEST_F(PlatformMessages, CreationSendsNcCreateCreateSizeMoveInOrder)
{
    HWND window = create();
    ASSERT_NE(window, nullptr);
    expectSequence(seen, {{'A', WM_GETMINMAXINFO, sent},
                          {'A', WM_NCCREATE, sent},
                          {'A', WM_CREATE, sent},
                          {'A', WM_SIZE, sent | wparam, SIZE_RESTORED},
                          {'A', WM_MOVE, sent}});
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(PlatformMessages, CreationRefusedByTheProcedureDestroysTheWindow)
{
    // The two refusals unwind differently. After WM_CREATE the window gets both WM_DESTROY and
    // WM_NCDESTROY; after WM_NCCREATE, the second half of this test, only WM_NCDESTROY.
    createResult = -1;
    EXPECT_EQ(create(), nullptr);
    expectSequence(seen,
                   {{'A', WM_GETMINMAXINFO, sent},
                    {'A', WM_NCCREATE, sent},
                    {'A', WM_CREATE, sent},
                    {'A', WM_DESTROY, sent},
                    {'A', WM_NCDESTROY, sent}},
                   "refused by WM_CREATE");

    seen.clear();
    createResult = 0;
    ncCreateResult = FALSE;
    EXPECT_EQ(create(), nullptr);
    expectSequence(seen, {{'A', WM_GETMINMAXINFO, sent}, {'A', WM_NCCREATE, sent}, {'A', WM_NCDESTROY, sent}},
                   "refused by WM_NCCREATE");
}

TEST_F(PlatformMessages, CreationFailsForAnUnknownClassOrASecondRegistration)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSEXA again{};
    again.cbSize = sizeof again;
    again.lpfnWndProc = recordingProcedure;
    again.lpszClassName = "RECORDER";  // class names ignore case
    EXPECT_EQ(RegisterClassExA(&again), 0);
    // A name not yet taken, so that only the size can make the call fail: 49 is neither the 48
    // bytes of the 32-bit structure nor the 80 of the 64-bit one.
    again.lpszClassName = "Other";
    again.cbSize = 48 + 1;
    EXPECT_EQ(RegisterClassExA(&again), 0);
}

TEST_F(PlatformMessages, DefaultProcessingOfCloseDestroysTheWindow)
{
    HWND window = create();
    seen.clear();
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    seen.pump();
    // WM_CLOSE came through the queue; the other two are sent from inside the default processing
    // of it, which the defwinproc flag marks.
    expectSequence(
        seen, {{'A', WM_CLOSE, posted}, {'A', WM_DESTROY, sent | defwinproc}, {'A', WM_NCDESTROY, sent | defwinproc}});
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PlatformMessages, QuitComesAfterPostedMessagesAndBeforeInputAndLeavesTheRestQueued)
{
    HWND window = create();
    ShowWindow(window, SW_SHOW);
    sim::keyTap('A');
    PostMessageA(window, WM_USER, 1, 0);
    // The quit is a pending state and not a queue entry, so the WM_USER posted after it is still
    // retrieved first. The key tap, made before both, waits until last.
    PostQuitMessage(7);
    PostMessageA(window, WM_USER, 2, 0);

    std::vector<std::pair<UINT, WPARAM>> retrieved;
    MSG message{};
    // PeekMessageA answers TRUE for WM_QUIT as well, so the loop has to break on it itself, or it
    // would go on to take the key messages that the second loop looks for.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        retrieved.push_back({message.message, message.wParam});
        if (message.message == WM_QUIT)
            break;
    }
    EXPECT_EQ(retrieved, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER, 1}, {WM_USER, 2}, {WM_QUIT, 7}}));

    // The key messages behind the quit are still there, and no second quit.
    std::vector<UINT> rest;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        rest.push_back(message.message);
    EXPECT_EQ(rest, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
}

TEST_F(PlatformMessages, GetMessagePumpEndsAtTheQuitThatDestructionPosts)
{
    // The dummy-window pattern: close, pump with GetMessageA until it answers 0.
    HWND window = create();
    struct QuitOnDestroy {
        static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_DESTROY)
                PostQuitMessage(0);
            return recordingProcedure(hwnd, message, wParam, lParam);
        }
    };
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QuitOnDestroy::procedure));
    PostMessageA(window, WM_CLOSE, 0, 0);
    MSG message{};
    int dispatched = 0;
    // GetMessageA fills in the message and answers 0 for WM_QUIT, so the quit is seen after the
    // loop but not dispatched. Only WM_CLOSE is counted: WM_DESTROY and WM_NCDESTROY are sent
    // straight to the procedure while it is being dispatched.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
        ++dispatched;
    }
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
