// The X server's keyboard as the model needs it: its layout through xkbcommon-x11 (read again
// when the server's layout changes), the layout group of a key event, the keys and lock keys
// held when the focus comes back, and the repeat of the keys that the server does not repeat.
#pragma once

#include "platform/driver/input_feed.h"
#include "platform/host/key_repeat.h"

#include <X11/Xlib.h>

#include <bitset>
#include <memory>

namespace platform::host {
class KeyboardLayout;
}

namespace platform::x11 {

class X11Keyboard {
public:
    // Reads the layout on first use and tells the model; false when the server has no XKB.
    bool start(Display* display);
    // An XKB event: a new layout is read and told to the model. False for other events.
    bool handleXkbEvent(Display* display, const XEvent& event);
    // The group of a key event's state; the model learns a change before the key.
    void noteGroup(const XKeyEvent& event);
    // The keys down and the lock keys on now (XQueryKeymap, XkbGetState).
    feed::HostKeyboard hostKeyboard(Display* display) const;

    // NOTE: the server repeats no key with a modifier mapping, while the platform repeats every
    // held key: the driver repeats those itself, at the server's rate and delay while its
    // autorepeat is on, and leaves the others to the server and its per-key settings.
    void keyChanged(Display* display, HWND window, unsigned keycode, bool down);
    void stopRepeat() { repeat_.stop(); }
    // Milliseconds until a repeat of ours is due, -1 for none: how long a wait may block.
    int repeatWaitMs() const;
    // Feeds the repeats that are due to the window whose key repeats.
    void feedRepeats();

private:
    void readLayout(Display* display);
    void readRepeat(Display* display);

    bool started_ = false;
    int xkbEventBase_ = -1;
    std::shared_ptr<const host::KeyboardLayout> layout_;
    unsigned group_ = 0;
    host::KeyRepeat repeat_;
    std::bitset<256> modifierKeys_;  // by keycode: the keys the server repeats not
    HWND repeatWindow_ = nullptr;
    bool repeatRead_ = false;
};

// NOTE: where the server cannot tell autorepeat (XkbSetDetectableAutoRepeat refused), a held
// key repeats as a release and a press with the same time: true for such a release.
bool isRepeatRelease(Display* display, const XKeyEvent& release);

}  // namespace platform::x11
