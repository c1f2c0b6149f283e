// Keyboard: the process-wide key states of the current and the previous frame, sampled
// once per active frame, and the last character typed.
#pragma once

#include "win32.h"

class Keyboard {
public:
    static Keyboard& instance();

    // Samples the key table once per frame; the previous frame's table becomes the
    // one that is overwritten.
    static void update();

    // Virtual-key codes outside 0..255 are never down.
    bool keyDown(int key) const;
    // Down now and not down at the previous update.
    bool keyPressed(int key) const;

    // Back to the state of creation, so that one test's keys never reach the next.
    void reset();

    UINT lastChar;
    BYTE keyStates[2][256];
    BYTE* currentKeyStates;
    BYTE* previousKeyStates;

private:
    Keyboard();
};

// Bound during static initialisation; the scene reads the keyboard through it.
extern Keyboard& keyboard;
