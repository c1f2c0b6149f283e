// The swap interval as a Win32 program meets it (WGL_EXT_swap_control, recorded under Wine by
// tools/record-swap-interval.sh), and the rule by which a compositor's frame callbacks pace swaps.
#include "platform/driver/swap_pacing.h"
#include "sim/gl.h"
#include "sim/sim.h"
#include "support/sim_gl_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using SwapIntervalEXT = BOOL(WINAPI*)(int);
using GetSwapIntervalEXT = int(WINAPI*)();

// A name that the driver does not offer comes back as null, and the casts keep it so, which lets
// SetUp check the typed pointers.
template <typename Function>
Function entryPoint(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// Adds a second window and a second context to those of the base fixture, so a test can change the
// window and the context independently and see which of them an interval belongs to.
class SwapInterval : public SimGlWindow {
protected:
    void SetUp() override
    {
        // Comes first because the lines below use the base fixture's deviceContext.
        SimGlWindow::SetUp();
        set = entryPoint<SwapIntervalEXT>("wglSwapIntervalEXT");
        get = entryPoint<GetSwapIntervalEXT>("wglGetSwapIntervalEXT");
        ASSERT_NE(set, nullptr);
        ASSERT_NE(get, nullptr);
        otherWindow = CreateWindowExA(0, "SimGlWindowClass", "other", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        otherDC = GetDC(otherWindow);
        // Both windows get the same pixel format, since a context can be current only on a window
        // of its own format and the tests move one context between the two.
        ASSERT_TRUE(SetPixelFormat(otherDC, GetPixelFormat(deviceContext), nullptr));
        otherContext = wglCreateContext(deviceContext);
        ASSERT_NE(otherContext, nullptr);
    }
    void TearDown() override
    {
        // Releases whichever context the last step left current before the contexts and windows
        // go. The base fixture is torn down last, in the reverse of SetUp.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(otherContext);
        DestroyWindow(otherWindow);
        SimGlWindow::TearDown();
    }
    // Gives the interval that reached the driver for a window, or -1 when none did. The value
    // cannot be mistaken for a real one, as negative intervals are refused.
    int toldDriver(HWND of) const
    {
        const auto found = sim::glState().swapIntervals.find(of);
        return found == sim::glState().swapIntervals.end() ? -1 : found->second;
    }

    SwapIntervalEXT set = nullptr;
    GetSwapIntervalEXT get = nullptr;
    HWND otherWindow = nullptr;
    HDC otherDC = nullptr;
    HGLRC otherContext = nullptr;
};

// The steps build on each other, so their order matters: the 0 set through the first context is
// read back through the other one, while the other window still reads 1. The interval thus belongs
// to the window, and survives having no context current.
TEST_F(SwapInterval, AnswersAsUnderWine)
{
    // The enumerators index the currents array below, so both must keep the same order; none is 3,
    // the pair of nulls.
    enum class Current { first, otherContext, otherWindow, none };
    struct Step {
        const char* what;
        Current current;
        int interval;  // given to wglSwapIntervalEXT; -100: not called
        BOOL result;
        DWORD error;
        int reads;  // wglGetSwapIntervalEXT after the step
    };
    // Must differ from every interval the steps try, -1 and -2 among them.
    constexpr int notSet = -100;
    // clang-format off
    const Step steps[] = {
        {"a window starts at 1", Current::first, notSet, TRUE, 0, 1},
        {"0 is taken", Current::first, 0, TRUE, 0, 0},
        {"-1 is refused and leaves it", Current::first, -1, FALSE, ERROR_INVALID_DATA, 0},
        {"-2 is refused and leaves it", Current::first, -2, FALSE, ERROR_INVALID_DATA, 0},
        {"2 is taken", Current::first, 2, TRUE, 0, 2},
        {"1000 is taken", Current::first, 1000, TRUE, 0, 1000},
        {"0 again", Current::first, 0, TRUE, 0, 0},
        {"another context on the window finds its interval", Current::otherContext, notSet, TRUE, 0, 0},
        {"the context on another window finds that one's", Current::otherWindow, notSet, TRUE, 0, 1},
        {"setting there leaves the first window's", Current::otherWindow, 3, TRUE, 0, 3},
        {"back on the first window", Current::first, notSet, TRUE, 0, 0},
        {"5 before releasing", Current::first, 5, TRUE, 0, 5},
        {"with no context it reads 0 and cannot be set", Current::none, 1, FALSE, 0, 0},
        {"current again, the window kept its own", Current::first, notSet, TRUE, 0, 5},
    };
    // clang-format on
    const std::pair<HDC, HGLRC> currents[] = {
        {deviceContext, context}, {deviceContext, otherContext}, {otherDC, context}, {nullptr, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto& [dc, current] = currents[static_cast<int>(step.current)];
        ASSERT_TRUE(wglMakeCurrent(dc, current));
        if (step.interval != notSet) {
            // Clears what an earlier step left, such as ERROR_INVALID_DATA from -1. Without it the
            // step with no context, which fails and sets no error, could read a stale one.
            SetLastError(0);
            EXPECT_EQ(set(step.interval), step.result);
            EXPECT_EQ(GetLastError(), step.error);
        }
        EXPECT_EQ(get(), step.reads);
    }
    // The last accepted values: 5 from before the release and 3 on the other window. The 1 refused
    // without a context reached neither.
    EXPECT_EQ(toldDriver(window), 5);
    EXPECT_EQ(toldDriver(otherWindow), 3);
}

// No interval is set here and the other window was never current, so its 1 comes with
// SetPixelFormat in SetUp; without that the lookup would give -1.
TEST_F(SwapInterval, TheDriverHearsEachWindowsIntervalWithItsPixelFormat)
{
    EXPECT_EQ(toldDriver(window), 1);
    EXPECT_EQ(toldDriver(otherWindow), 1);
}

using SwapIntervalOffer = SimGlWindow;

// The second case holds the wanted name only as the start of a longer one, which a plain substring
// search would take for a match.
TEST_F(SwapIntervalOffer, FollowsTheDriversExtensionString)
{
    struct Case {
        const char* extensions;
        bool offered;
    };
    const Case cases[] = {
        {"WGL_ARB_extensions_string WGL_EXT_swap_control", true},
        {"WGL_ARB_extensions_string WGL_EXT_swap_control_tear", false},
        {"WGL_ARB_extensions_string", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions);
        // Changes the string while the window and context stay, so each lookup has to go by the
        // present string and not by an earlier answer.
        sim::glPersonality().wglExtensions = std::string(c.extensions);
        EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT") != nullptr, c.offered);
        EXPECT_EQ(wglGetProcAddress("wglGetSwapIntervalEXT") != nullptr, c.offered);
    }
}

// At 0 a swap neither waits nor asks for a callback. At a positive interval it asks each time, but
// waits only if an earlier callback is still due; 2 is paced like 1.
TEST(SwapPacing, WaitsForTheLastFrameCallbackWithinATimeOnlyAtAPositiveInterval)
{
    struct Case {
        int interval;
        bool callbackPending;
        int waitMilliseconds;
        bool asksForFrame;
    };
    constexpr int timeout = platform::frameCallbackTimeoutMilliseconds;
    // clang-format off
    const Case cases[] = {
        {0, false, 0, false},
        {0, true, 0, false},   // a callback asked for at 1 is not waited for at 0
        {1, false, 0, true},   // the first swap, or the compositor has asked already
        {1, true, timeout, true},
        {2, true, timeout, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + (c.callbackPending ? ", pending" : ", answered"));
        const platform::SwapPacing pacing = platform::swapPacing(c.interval, c.callbackPending);
        EXPECT_EQ(pacing.waitMilliseconds, c.waitMilliseconds);
        EXPECT_EQ(pacing.asksForFrame, c.asksForFrame);
    }
    // A hidden window gets no callbacks: its swaps must go on, and a visible one's must be paced.
    EXPECT_GT(timeout, 1000 / 30);
    // With the check above, where 1000 / 30 is 33 in whole numbers, the timeout must lie from 34
    // to 50 ms: longer than a frame at 30 Hz, yet short enough for a hidden window to make about
    // 20 swaps a second.
    EXPECT_LE(timeout, 50);
}

}  // namespace
