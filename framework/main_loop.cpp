// GL3Application::mainLoop: drains the message queue, waits while the window is inactive
// or minimised and otherwise runs one frame per pass, until the quit message arrives.
#include "framework/gl3_application.h"

#include "framework/frame_timer.h"
#include "input/keyboard.h"
#include "input/mouse.h"

int GL3Application::mainLoop()
{
    if (startFullScreen && !isFullScreen)
        toggleFullScreen();

    MSG message{};
    ShowWindow(hWnd, SW_SHOWDEFAULT);
    UpdateWindow(hWnd);

    for (;;) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Messages queued behind the quit message are left where they are.
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }

        // A minimised window may still be the active one (WM_ACTIVATE then carries the
        // minimised flag, which leaves hasFocus alone): it is not in use either.
        if (!hasFocus || IsIconic(hWnd)) {
            WaitMessage();
            continue;
        }

        Mouse::update();
        Keyboard::update();
        const float elapsedTimeSec = elapsedTimeInSeconds();
        update(elapsedTimeSec);
        render();
        SwapBuffers(hDC);
    }
}
