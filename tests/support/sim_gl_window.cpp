// SimGlWindow: creates the window and context on the sim driver and releases them.
#include "support/sim_gl_window.h"

#include "sim/sim.h"
#include "support/sim_fixture.h"

namespace {

constexpr const char* className = "SimGlWindowClass";

}  // namespace

// A failed ASSERT leaves SetUp() at once, and GoogleTest still runs TearDown(), so the members
// stay null until their step has succeeded.
void SimGlWindow::SetUp()
{
    startFresh();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_OWNDC gives the window one device context for its whole life, so the pixel format and the
    // GL context stay with the same one.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    window = CreateWindowExA(0, className, "sim GL", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    deviceContext = GetDC(window);
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    descriptor.cDepthBits = 24;
    // The pixel format has to be set before wglCreateContext(), which needs a device context that
    // has one.
    ASSERT_TRUE(SetPixelFormat(deviceContext, ChoosePixelFormat(deviceContext, &descriptor), &descriptor));
    context = wglCreateContext(deviceContext);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(deviceContext, context));
    // Drops the set-up's own calls, so that a test reads its own from an empty journal.
    sim::journal().clear();
}

void SimGlWindow::TearDown()
{
    // Released in reverse order: the context stops being current before it is deleted, and the
    // window goes before its class, which cannot be unregistered while a window uses it.
    wglMakeCurrent(nullptr, nullptr);
    if (context)
        wglDeleteContext(context);
    if (window)
        DestroyWindow(window);
    UnregisterClassA(className, GetModuleHandleA(nullptr));
    startFresh();
}
