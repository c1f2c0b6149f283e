// Keyboard: double-buffered key tables filled by GetKeyboardState.
#include "input/keyboard.h"

#include <cstring>
#include <utility>

namespace {

constexpr BYTE keyDownBit = 0x80;

bool isKeyCode(int key)
{
    return key >= 0 && key < 256;
}

}  // namespace

Keyboard& keyboard = Keyboard::instance();

Keyboard& Keyboard::instance()
{
    static Keyboard theKeyboard;
    return theKeyboard;
}

Keyboard::Keyboard()
{
    reset();
}

void Keyboard::reset()
{
    lastChar = 0;
    std::memset(keyStates, 0, sizeof keyStates);
    currentKeyStates = keyStates[0];
    previousKeyStates = keyStates[1];
}

void Keyboard::update()
{
    Keyboard& self = instance();
    std::swap(self.currentKeyStates, self.previousKeyStates);
    // NOTE: a failed call leaves the table as it was two updates ago, where a key released
    // since would read as pressed again; the states of the last update stand in instead.
    if (!GetKeyboardState(self.currentKeyStates))
        std::memcpy(self.currentKeyStates, self.previousKeyStates, sizeof self.keyStates[0]);
}

bool Keyboard::keyDown(int key) const
{
    return isKeyCode(key) && (currentKeyStates[key] & keyDownBit) != 0;
}

bool Keyboard::keyPressed(int key) const
{
    return keyDown(key) && (previousKeyStates[key] & keyDownBit) == 0;
}
