// The framework on the x11 driver, in this process: the OpenGL context it gets from Mesa,
// no context left after teardown, and a frame loop that allocates nothing once running.
#include "demo/demo.h"
#include "framework/gl3_application.h"
#include "platform/driver/model.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

namespace {

constexpr GLenum glMajorVersion = 0x821B, glMinorVersion = 0x821C, glContextFlags = 0x821E,
                 glContextProfileMask = 0x9126, glSamples = 0x80A9;
constexpr GLint forwardCompatibleBit = 0x1, coreProfileBit = 0x1;

GLint integer(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The window and context that run() makes before init, with the program entry's settings.
class ContextOnMesa : public GL3Application {
public:
    ContextOnMesa()
    {
        samples = -1;
        if (!createWindow())
            throw std::runtime_error("no window");
        createGL3Context();
    }
    void close() { teardown(); }
};

TEST(ContextOnMesa, IsOpenGL32CoreForwardCompatibleOnAFourSampleFormat)
{
    ContextOnMesa application;
    const GLint major = integer(glMajorVersion), minor = integer(glMinorVersion);
    EXPECT_TRUE(major > 3 || (major == 3 && minor >= 2)) << major << "." << minor;
    EXPECT_EQ(integer(glContextFlags) & forwardCompatibleBit, forwardCompatibleBit);
    EXPECT_EQ(integer(glContextProfileMask) & coreProfileBit, coreProfileBit);
    EXPECT_EQ(integer(glSamples), 4);
    EXPECT_EQ(platform::model::liveContextCount(), 1);
    application.close();
    EXPECT_EQ(platform::model::liveContextCount(), 0);
}

// The platform's swap control, offered whether or not the server has vertical blanks to pace by
// (Xvfb has none): each window starts at interval 1, and the program may set another.
TEST(ContextOnMesa, OffersTheSwapIntervalStartingAtOne)
{
    ContextOnMesa application;
    using SwapInterval = BOOL(WINAPI*)(int);
    using GetSwapInterval = int(WINAPI*)();
    const auto set =
        reinterpret_cast<SwapInterval>(reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
    const auto get =
        reinterpret_cast<GetSwapInterval>(reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetSwapIntervalEXT")));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(), 1);
    EXPECT_TRUE(SwapBuffers(application.hDC));
    EXPECT_TRUE(set(0));
    EXPECT_EQ(get(), 0);
    EXPECT_TRUE(SwapBuffers(application.hDC));
    application.close();
}

// The demo through run(), with its frames counted: allocations between frame 60 and 260.
class CountingDemo : public Demo {
public:
    void update(float elapsedTimeSec) override
    {
        Demo::update(elapsedTimeSec);
        ++frames;
        if (frames == firstCounted)
            allocation_counter::start();
        if (frames == lastCounted) {
            allocationsCounted = allocation_counter::stop();
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
        }
    }
    static constexpr int firstCounted = 60, lastCounted = 260;
    int frames = 0;
    std::size_t allocationsCounted = 0;
};

TEST(FrameLoopOnMesa, AllocatesNothingPerFrameAndLeavesNoContext)
{
    CountingDemo demo;
    demo.samples = -1;
    EXPECT_EQ(demo.run(), 0);
    ASSERT_EQ(demo.frames, CountingDemo::lastCounted);
    EXPECT_EQ(demo.allocationsCounted, 0u);
    EXPECT_EQ(platform::model::liveContextCount(), 0);
}

}  // namespace
