/// \file
/// Keyboard: the process-wide key states of the current and the previous frame, sampled
/// once per active frame, and the last character typed. A scene reads it through #keyboard.
#pragma once

#include "win32.h"

/// The key states of two frames, refreshed by the main loop before each
/// GL3Application::update(). Keys are Win32 virtual-key codes (`VK_ESCAPE`, `VK_LMENU`, 'A').
class Keyboard {
public:
    /// The one keyboard of the process, made at first use.
    static Keyboard& instance();

    /// Samples the key table once per frame; the previous frame's table becomes the
    /// one that is overwritten. The main loop calls it; a scene does not.
    static void update();

    /// True while the key is down in the current frame. Virtual-key codes outside 0..255 are
    /// never down.
    bool keyDown(int key) const;
    /// Down now and not down at the previous update: true in one frame for each press, however
    /// long the key is held. A press and release between two frames is not seen.
    bool keyPressed(int key) const;

    /// Back to the state of creation, so that one test's keys never reach the next.
    void reset();

    /// The last character typed (`WM_CHAR`, Windows-1252), stored by the framework's window
    /// procedure; it stays until the next character.
    UINT lastChar;
    /// The two key tables behind currentKeyStates and previousKeyStates; the high bit
    /// (0x80) of an entry is set while its key is down.
    BYTE keyStates[2][256];
    /// The current frame's table, one of keyStates; update() exchanges the two.
    BYTE* currentKeyStates;
    /// The previous frame's table, one of keyStates.
    BYTE* previousKeyStates;

private:
    Keyboard();
};

/// The process-wide keyboard (Keyboard::instance()), bound during static initialisation; the
/// scene reads the keys through it.
extern Keyboard& keyboard;
