// TestApplication: hooks that journal themselves and run the test's script.
#include "support/test_application.h"

#include "sim/journal.h"

void TestApplication::init(int argc, char** argv)
{
    // Recorded before the base class and the script run, so the entry is there even when one of
    // them throws.
    sim::journal().record("init");
    GL3Application::init(argc, argv);
    if (onInit)
        onInit(*this);
}

void TestApplication::update(float elapsedTimeSec)
{
    sim::journal().record("update");
    // Counted before the script runs, so the first frame is 1.
    ++frames;
    lastElapsedTime = elapsedTimeSec;
    if (onUpdate)
        onUpdate(*this, frames);
}

void TestApplication::render()
{
    sim::journal().record("render");
    GL3Application::render();
}

void TestApplication::shutdown()
{
    sim::journal().record("shutdown");
    if (onShutdown)
        onShutdown(*this);
}

// The close is posted, not sent, so the calling hook returns before the window procedure sees
// WM_CLOSE.
void closeLikeEscape(TestApplication& application)
{
    application.exitCode = 0;
    PostMessageA(application.hWnd, WM_CLOSE, 0, 0);
}
