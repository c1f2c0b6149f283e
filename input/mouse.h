// Mouse: the process-wide mouse state: raw relative motion (filtered and smoothed),
// cursor position, wheel movement per frame and the button states of two frames.
#pragma once

#include "win32.h"

class Mouse {
public:
    static Mouse& instance();

    // Binds the mouse to the window and registers it for raw mouse input; false for a
    // null window or a refused registration, with nothing changed.
    bool attach(HWND window);
    void detach();
    // Called with every message of the window.
    void handleMsg(UINT message, WPARAM wParam, LPARAM lParam);
    // Samples the buttons and the wheel once per frame.
    static void update();

    // Back to the state of creation, so that one test's mouse never reaches the next.
    void reset();

    HWND hWnd;
    int cursorX;
    int cursorY;
    int historyBufferSize;
    int smoothingIndex;
    int wheelTotal;
    int previousWheelTotal;
    float wheelDelta;
    float deltaX;
    float deltaY;
    float weightModifier;
    float filteredX;
    float filteredY;
    static constexpr int historyCapacity = 10;
    float history[historyCapacity][2];
    float smoothingX[2];
    float smoothingY[2];
    bool cursorVisible;
    bool filteringEnabled;
    BYTE buttonStates[2][3];  // left, right, middle; 1 while down
    BYTE* currentButtonStates;
    BYTE* previousButtonStates;

private:
    Mouse();
    ~Mouse();

    void filterMovement(float x, float y);
    void smoothMovement(float x, float y);
};

// Bound during static initialisation.
extern Mouse& mouse;
