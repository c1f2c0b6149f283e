// SimFixture: puts the platform and the process-wide objects back to their start state.
#include "support/sim_fixture.h"

#include "framework/frame_timer.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "opengl/extensions.h"
#include "opengl/gl.h"
#include "sim/sim.h"

void startFresh()
{
    sim::reset();
    Keyboard::instance().reset();
    Mouse::instance().reset();
    resetFrameTimer();
    resetExtensionNames();
    gl::forgetEntryPoints();
}

bool drainMessages()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

SimFixture::SimFixture()
{
    startFresh();
}

// Runs while the fixture's members still live.
void SimFixture::TearDown()
{
    startFresh();
}
