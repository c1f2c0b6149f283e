// The framework on the x11 driver, in this process: the OpenGL context it gets from Mesa, on
// the most samples that Mesa's driver offers, no context left after teardown, and a frame loop
// that allocates nothing once running.
#include "demo/demo.h"
#include "framework/gl3_application.h"
#include "platform/driver/model.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include "platform/x11/display_connection.h"
#include "platform/x11/glx_library.h"

#include <cstdlib>
#include <set>
#include <string>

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

// The most samples among the counts the program asks for in turn (16, 8, 4, 2, 1) that a
// window config of the host's GLX with the program's buffers offers; 0 where none does.
int mostSamplesOffered()
{
    using namespace platform::x11;
    Display* x = connection().display();
    const glx::Library& gl = glx::library();
    int count = 0;
    glx::FBConfig* configs = gl.glXGetFBConfigs(x, connection().screen(), &count);
    std::set<int> offered;
    for (int index = 0; index < count; ++index) {
        const auto attribute = [&](int name) {
            int value = 0;
            gl.glXGetFBConfigAttrib(x, configs[index], name, &value);
            return value;
        };
        if ((attribute(glx::drawableType) & glx::windowBit) && (attribute(glx::renderType) & glx::rgbaBit) &&
            attribute(glx::configCaveat) != glx::slowConfig && attribute(glx::doubleBuffer) &&
            attribute(glx::redSize) + attribute(glx::greenSize) + attribute(glx::blueSize) >= 24 &&
            attribute(glx::alphaSize) >= 8 && attribute(glx::depthSize) >= 24 && attribute(glx::stencilSize) >= 8 &&
            attribute(glx::sampleBuffers))
            offered.insert(attribute(glx::samples));
    }
    if (configs)
        XFree(configs);
    for (int asked = 16; asked > 0; asked /= 2)
        if (offered.count(asked))
            return asked;
    return 0;
}

TEST(ContextOnMesa, IsOpenGL32CoreForwardCompatibleWithTheMostSamplesOffered)
{
    ContextOnMesa application;
    const GLint major = integer(glMajorVersion), minor = integer(glMinorVersion);
    EXPECT_TRUE(major > 3 || (major == 3 && minor >= 2)) << major << "." << minor;
    EXPECT_EQ(integer(glContextFlags) & forwardCompatibleBit, forwardCompatibleBit);
    EXPECT_EQ(integer(glContextProfileMask) & coreProfileBit, coreProfileBit);
    EXPECT_EQ(integer(glSamples), mostSamplesOffered());
    // A row for one of Mesa's drivers names it, so that it cannot pass on another.
    if (const char* driver = std::getenv("LUMAREL_MESA_DRIVER")) {
        const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        EXPECT_EQ(renderer.rfind(driver, 0), 0u) << renderer;
    }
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
