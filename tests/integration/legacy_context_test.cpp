// A legacy context made current, which the x11 driver (GLX) and the wayland driver (EGL) bind
// only once GL can reach it: whichever way GL is reached first, it finds the context current on
// the window's drawable. The integration layer runs it on x11, the wayland layer on sway.
#include "win32.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
constexpr GLenum glViewport = 0x0BA2;
constexpr int width = 200, height = 120;

// A window of its own FBConfig with a legacy context on it, not yet current.
class LegacyContextOnMesa : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LegacyContextTest";
        ASSERT_TRUE(RegisterClassExA(&windowClass));
        window = CreateWindowExA(0, "LegacyContextTest", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR wanted{};
        wanted.nSize = sizeof wanted;
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.cColorBits = 24;
        wanted.cDepthBits = 16;
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted));
        context = wglCreateContext(dc);
        ASSERT_NE(context, nullptr);
    }
    void TearDown() override
    {
        wglMakeCurrent(nullptr, nullptr);
        if (context)
            wglDeleteContext(context);
        if (window)
            DestroyWindow(window);
        UnregisterClassA("LegacyContextTest", GetModuleHandleA(nullptr));
    }

    // The viewport GL reports, which starts as the drawable's size; -1s when no context answers.
    static std::array<GLint, 4> viewport(GetIntegerv getIntegerv)
    {
        std::array<GLint, 4> box{-1, -1, -1, -1};
        getIntegerv(glViewport, box.data());
        return box;
    }

    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

constexpr std::array<GLint, 4> wholeWindow{0, 0, width, height};

TEST_F(LegacyContextOnMesa, AnOpenGL11CallFindsItCurrentOnTheWindow)
{
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(viewport(glGetIntegerv), wholeWindow);
    EXPECT_NE(glGetString(GL_VENDOR), nullptr);
}

TEST_F(LegacyContextOnMesa, AnEntryPointHandedOutFindsItCurrentOnTheWindow)
{
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    const auto getIntegerv =
        reinterpret_cast<GetIntegerv>(reinterpret_cast<void (*)()>(wglGetProcAddress("glGetIntegerv")));
    ASSERT_NE(getIntegerv, nullptr);
    EXPECT_EQ(viewport(getIntegerv), wholeWindow);
}

TEST_F(LegacyContextOnMesa, ReleasedBeforeAnyGLCallLeavesNothingCurrentForTheNextContext)
{
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    ASSERT_TRUE(wglMakeCurrent(dc, nullptr));
    ASSERT_TRUE(wglDeleteContext(context));
    context = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(viewport(glGetIntegerv), wholeWindow);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(viewport(glGetIntegerv), (std::array<GLint, 4>{-1, -1, -1, -1}));
}

// The start-up's second dummy context reads the strings the first one read: it may answer them
// before it is bound, and is bound all the same for the next call.
TEST_F(LegacyContextOnMesa, ASecondContextOfTheFormatReadsTheSameStringsAndIsBoundForWhatFollows)
{
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    const std::string first = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_TRUE(wglMakeCurrent(dc, nullptr));
    ASSERT_TRUE(wglDeleteContext(context));
    context = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    const GLubyte* second = glGetString(GL_EXTENSIONS);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(second), first);
    EXPECT_EQ(viewport(glGetIntegerv), wholeWindow);
}

}  // namespace
