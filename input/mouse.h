/// \file
/// Mouse: the process-wide mouse state: raw relative motion (filtered and smoothed),
/// cursor position, wheel movement per frame and the button states of two frames. A scene
/// reads it through #mouse; the framework's window procedure and main loop keep it.
#pragma once

#include "win32.h"

/// The mouse as the framework's window procedure and main loop leave it for
/// GL3Application::update(). A scene reads deltaX and deltaY (motion), cursorX and cursorY
/// (position), wheelDelta and the two button tables; the other fields are the filter's.
class Mouse {
public:
    /// The one mouse of the process, made at first use.
    static Mouse& instance();

    /// Binds the mouse to the window and registers it for raw mouse input; false for a
    /// null window or a refused registration, with nothing changed. The framework calls it
    /// when the window is activated, and it resets the filter and the buttons.
    bool attach(HWND window);
    /// Unbinds the mouse; the framework calls it when the window is deactivated.
    void detach();
    /// Called by the framework's window procedure with every message of the window.
    void handleMsg(UINT message, WPARAM wParam, LPARAM lParam);
    /// Samples the buttons and the wheel once per frame. The main loop calls it; a scene does not.
    static void update();

    /// Back to the state of creation, so that one test's mouse never reaches the next.
    void reset();

    /// The window the mouse is attached to, null while detached (the window inactive).
    HWND hWnd;
    /// The cursor's x in client coordinates, from the last `WM_MOUSEMOVE`; negative left of
    /// the client area while the mouse is captured.
    int cursorX;
    /// The cursor's y in client coordinates, from the last `WM_MOUSEMOVE`.
    int cursorY;
    /// How many samples the filter averages: 10, the capacity of history.
    int historyBufferSize;
    /// The slot of smoothingX and smoothingY that the next filter result goes to (0 or 1).
    int smoothingIndex;
    /// The sum of every wheel delta received (120 a notch), kept by handleMsg().
    int wheelTotal;
    /// wheelTotal as of the last update().
    int previousWheelTotal;
    /// The wheel's movement in the last frame, in notches (positive away from the user), set by
    /// update() each frame: 0 in a frame without wheel messages.
    float wheelDelta;
    /// The horizontal motion of the last raw-input message (`WM_INPUT`), in the mouse's
    /// counts, filtered and smoothed while filteringEnabled is set; set by handleMsg(). It is
    /// not summed over a frame's messages and not cleared between frames: it keeps the last
    /// message's motion until the next one comes, also while the mouse stands still. A scene
    /// that adds it up over frames reads it once a frame and then sets it to 0 itself.
    float deltaX;
    /// The vertical motion of the last raw-input message, positive downwards; as deltaX.
    float deltaY;
    /// The factor by which the filter's weight shrinks from one history sample to the next
    /// older one: 0.2.
    float weightModifier;
    /// The filter's result, then the smoothing's, for the last raw-input message.
    float filteredX;
    /// The filter's result, then the smoothing's, for the last raw-input message.
    float filteredY;
    /// The number of samples that history holds.
    static constexpr int historyCapacity = 10;
    /// The last raw motions (x, y), newest at index 0, that the filter averages.
    float history[historyCapacity][2];
    /// The last two horizontal filter results, which the smoothing averages.
    float smoothingX[2];
    /// The last two vertical filter results, which the smoothing averages.
    float smoothingY[2];
    /// True (the default): the cursor is left alone. While false, attach() hides the cursor
    /// and detach() shows it again.
    bool cursorVisible;
    /// True (the default): raw motion goes through the filter and the smoothing before it
    /// reaches deltaX and deltaY; while false they are the raw motion itself.
    bool filteringEnabled;
    /// The two button tables behind currentButtonStates and previousButtonStates: index 0
    /// left, 1 right, 2 middle; 1 while down.
    BYTE buttonStates[2][3];
    /// The current frame's buttons (one of buttonStates), sampled by update():
    /// `currentButtonStates[0]` is 1 while the left button is down.
    BYTE* currentButtonStates;
    /// The previous frame's buttons: a button down now and not in it was pressed this frame.
    BYTE* previousButtonStates;

private:
    Mouse();
    ~Mouse();

    void filterMovement(float x, float y);
    void smoothMovement(float x, float y);
};

/// The process-wide mouse (Mouse::instance()), bound during static initialisation; the scene
/// reads the mouse through it.
extern Mouse& mouse;
