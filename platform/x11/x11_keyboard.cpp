// The X server's keyboard: the layout of its core keyboard device as an xkbcommon keymap
// (xkbcommon-x11 over the Xlib connection's xcb side), followed through XKB's new-keyboard
// and map notifications, and the host's held keys and locks for a focus change.
#include "x11_keyboard.h"
#include "display_connection.h"
#include "platform/host/keyboard_layout.h"
#include "platform/host/monotonic_counter.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <memory>

namespace platform::x11 {
namespace {

// Keeps the model's idea of the keyboard in step with the server's. start() selects XKB's
// notifications and reads the layout, handleXkbEvent() reads it again after a change, and
// noteGroup() sends the stored layout with a new group. Key repeat takes its own path:
// keyChanged() records presses and releases, repeatWaitMs() bounds the caller's wait and
// feedRepeats() delivers what is due. start() has to succeed first: until then handleXkbEvent()
// claims no event and noteGroup() has no layout to send.
struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

std::shared_ptr<const host::KeyboardLayout> layoutOfServer(Display* display)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    if (!connection ||
        !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    // The id is -1 on failure. It is tested together with the context, which its unique_ptr
    // releases on the early return.
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    std::unique_ptr<xkb_context, ContextDeleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (device < 0 || !context)
        return nullptr;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    return host::KeyboardLayout::fromKeymap(keymap.get());
}

std::int64_t nowMs()
{
    // Whole milliseconds, the remainder dropped: a count of 1999999 gives 1. Every time handed to
    // repeat_ comes from here, so its times compare with each other.
    return host::monotonicCounter() / 1000000;
}

}  // namespace

bool X11Keyboard::start(Display* display)
{
    // Later calls only report the first outcome, which the event base holds: it stays -1 without
    // XKB.
    if (started_)
        return xkbEventBase_ >= 0;
    started_ = true;
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEventBase_, &error, &major, &minor)) {
        xkbEventBase_ = -1;
        return false;
    }
    // The first mask names the bits to change and the second their new values, so both are
    // switched on and the others left alone. Selecting before reading means that a change during
    // the read still brings an event.
    XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    readLayout(display);
    return true;
}

void X11Keyboard::readRepeat(Display* display)
{
    XKeyboardState controls{};
    XGetKeyboardControl(display, &controls);
    // These values stand when the server does not tell its rate.
    unsigned delay = 660, interval = 40;
    XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval);
    const bool on = controls.global_auto_repeat == AutoRepeatModeOn;
    // The interval becomes repeats per second: 40 ms gives 25. The rate is 0 when autorepeat is
    // off, and an interval of 0 is never divided by.
    repeat_.setTiming(on && interval > 0 ? static_cast<int>(1000 / interval) : 0, static_cast<int>(delay));
    modifierKeys_.reset();
    if (XModifierKeymap* modifiers = XGetModifierMapping(display)) {
        // The map has eight modifiers with max_keypermod slots each. Unused slots hold 0, which
        // marks only bit 0, and no X keycode is below 8.
        for (int i = 0; i < 8 * modifiers->max_keypermod; ++i)
            modifierKeys_[modifiers->modifiermap[i]] = true;
        XFreeModifiermap(modifiers);
    }
}

void X11Keyboard::keyChanged(Display* display, HWND window, unsigned keycode, bool down)
{
    // Read at the first key rather than at the start: the first frame waits for no reply.
    if (!repeatRead_) {
        repeatRead_ = true;
        readRepeat(display);
    }
    if (!down) {
        repeat_.released(keycode);
        return;
    }
    repeatWindow_ = window;
    // The last argument is true for a key that the server repeats itself and false for a modifier
    // key. The mask keeps the index inside the 256 bits.
    repeat_.pressed(keycode, nowMs(), !modifierKeys_[keycode & 0xFF]);
}

int X11Keyboard::repeatWaitMs() const
{
    return repeat_.waitMs(nowMs());
}

void X11Keyboard::feedRepeats()
{
    constexpr unsigned burstLimit = 4;
    const std::uint32_t keycode = repeat_.key();
    // The count is taken once, before the first key is fed.
    for (unsigned count = repeat_.takeDue(nowMs(), burstLimit); count > 0; --count)
        feed::keyAt(repeatWindow_, keycode, true);
}

void X11Keyboard::readLayout(Display* display)
{
    // The modifier mapping may have changed with the layout, so the next key reads it and the rate
    // again, even if the layout read below fails.
    repeatRead_ = false;
    // NOTE: without a layout from the server the model keeps the one it has.
    if (auto layout = layoutOfServer(display)) {
        layout_ = std::move(layout);
        feed::keyboardLayout(layout_, group_);
    }
}

bool X11Keyboard::handleXkbEvent(Display* display, const XEvent& event)
{
    // All XKB events share one event type and differ in xkb_type, so the cast below is valid only
    // after this test. Other XKB kinds are claimed too, without a read.
    if (xkbEventBase_ < 0 || event.type != xkbEventBase_)
        return false;
    const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
    if (xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify)
        readLayout(display);
    return true;
}

void X11Keyboard::noteGroup(const XKeyEvent& event)
{
    const unsigned group = XkbGroupForCoreState(event.state);
    // Without a layout group_ keeps its old value, so the change is still noticed at a key event
    // after a layout has arrived.
    if (group == group_ || !layout_)
        return;
    group_ = group;
    feed::keyboardLayout(layout_, group_);
}

feed::HostKeyboard X11Keyboard::hostKeyboard(Display* display) const
{
    feed::HostKeyboard keyboard;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    // One bit per keycode: keycode 38 is bit 6 of byte 4. X keycodes start at 8.
    for (unsigned keycode = 8; keycode < 256; ++keycode)
        if (keys[keycode / 8] & (1 << (keycode % 8)))
            keyboard.heldKeycodes.push_back(keycode);
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        keyboard.capsLock = state.locked_mods & LockMask;
        // Num Lock has no fixed modifier bit, so the server's mapping is asked; a mask of 0 leaves
        // it off.
        keyboard.numLock = state.locked_mods & XkbKeysymToModifiers(display, XK_Num_Lock);
    }
    Bool scrollLock = False;
    // True means that the atom is not created: None says that no indicator can bear this name.
    const Atom scrollLockName = XInternAtom(display, "Scroll Lock", True);
    if (scrollLockName != None && XkbGetNamedIndicator(display, scrollLockName, nullptr, &scrollLock, nullptr, nullptr))
        keyboard.scrollLock = scrollLock;
    return keyboard;
}

bool isRepeatRelease(Display* display, const XKeyEvent& release)
{
    // XPeekEvent blocks on an empty queue, so events already sent are read in first. Peeking
    // leaves the press queued for normal handling.
    if (connection().detectableAutoRepeat() || !XEventsQueued(display, QueuedAfterReading))
        return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == KeyPress && next.xkey.keycode == release.keycode && next.xkey.time == release.time &&
           next.xkey.window == release.window;
}

}  // namespace platform::x11
