// The seat's keyboard and pointer into the model: keys by position, the compositor's keymap as
// the model's layout (the same translation as on X), repeated by the client as repeat_info says,
// the key states brought up to date when the focus comes; pointer motion,
// buttons and the wheel in the window's pixels; unaccelerated relative motion as raw input;
// the cursor hidden with a null cursor surface.
#include "wayland_windows.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/input_feed.h"
#include "platform/host/key_repeat.h"
#include "platform/host/keyboard_layout.h"

#include "relative-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform::wayland {
namespace {

// Key repeats delivered for one wake-up at most: a program that stalled gets no burst.
constexpr std::uint64_t repeatBurstLimit = 4;

// --- listeners: each hands its event to the driver --------------------------------------------

void keymap(void*, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    // Text in another format is not parsed, so the keymap and layout already held stay in use.
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1)
        theWindows().keymapReceived(fd, size);
    // The receiver of the event owns the descriptor, so it is closed for either format.
    // keymapReceived has copied the text by now and does not keep it.
    close(fd);
}
void keyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys)
{
    theWindows().keyboardEntered(surface, keys);
}
void keyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*)
{
    theWindows().keyboardLeft();
}
void keyboardKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state)
{
    theWindows().keyEvent(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}
void keyboardModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                       std::uint32_t locked, std::uint32_t group)
{
    theWindows().modifiersEvent(depressed, latched, locked, group);
}
void keyboardRepeat(void*, wl_keyboard*, std::int32_t rate, std::int32_t delay)
{
    theWindows().repeatInfo(rate, delay);
}

void pointerEnter(void*, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    theWindows().pointerEntered(serial, surface, wl_fixed_to_int(x), wl_fixed_to_int(y));
}
void pointerLeave(void*, wl_pointer*, std::uint32_t, wl_surface* surface)
{
    theWindows().pointerLeft(surface);
}
void pointerMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    theWindows().pointerMoved(wl_fixed_to_int(x), wl_fixed_to_int(y));
}
void pointerButtonEvent(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state)
{
    theWindows().pointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}
void pointerAxisEvent(void*, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value)
{
    // Horizontal scrolling is dropped here and in the two handlers for counted steps, so the
    // wheel's sums hold vertical movement alone.
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
        theWindows().pointerAxis(wl_fixed_to_double(value));
}
void pointerFrameEvent(void*, wl_pointer*)
{
    theWindows().pointerFrame();
}
// This handler and the next are empty but must exist: libwayland calls through the listener table,
// and a null entry for an event that arrives aborts the program.
void pointerAxisSource(void*, wl_pointer*, std::uint32_t)
{
}
void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t)
{
}
void pointerAxisDiscrete(void*, wl_pointer*, std::uint32_t axis, std::int32_t discrete)
{
    // Brings whole notches to the unit of the high-resolution event, 120 a notch: two notches
    // become 240, and both kinds share one sum.
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
        theWindows().pointerAxis120(discrete * WHEEL_DELTA);
}
void pointerAxisValue120(void*, wl_pointer*, std::uint32_t axis, std::int32_t value120)
{
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
        theWindows().pointerAxis120(value120);
}

void relativeMotionEvent(void*, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t, wl_fixed_t,
                         wl_fixed_t dxUnaccelerated, wl_fixed_t dyUnaccelerated)
{
    theWindows().relativeMotion(wl_fixed_to_double(dxUnaccelerated), wl_fixed_to_double(dyUnaccelerated));
}

}  // namespace

// The compositor may send this again whenever a device comes or goes. The mask is compared with
// the objects held, so a repeated mask changes nothing, a new device is bound once and a lost one
// is released.
void WaylandWindows::seatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    auto* self = static_cast<WaylandWindows*>(data);
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (keyboard && !self->keyboard_) {
        // Static because libwayland keeps the pointer to the table rather than a copy; it has to
        // outlive the keyboard object.
        static const wl_keyboard_listener listener{keymap,      keyboardEnter,     keyboardLeave,
                                                   keyboardKey, keyboardModifiers, keyboardRepeat};
        self->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->keyboard_, &listener, self);
    } else if (!keyboard && self->keyboard_) {
        wl_keyboard_destroy(self->keyboard_);
        self->keyboard_ = nullptr;
        // A destroyed keyboard delivers no leave event, so the focus and the running repeat are
        // ended here by hand.
        self->keyboardFocus_ = nullptr;
        self->disarmRepeat();
    }
    if (pointer && !self->pointer_) {
        static const wl_pointer_listener listener{
            pointerEnter,      pointerLeave,      pointerMotion,   pointerButtonEvent,  pointerAxisEvent,
            pointerFrameEvent, pointerAxisSource, pointerAxisStop, pointerAxisDiscrete, pointerAxisValue120};
        self->pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(self->pointer_, &listener, self);
        // Raw motion may have been asked for before there was a pointer, or on one since lost.
        // rawMouse_ remembers the request, and the call now makes the relative pointer for the new
        // one.
        if (self->rawMouse_)
            self->registerRawMouse(nullptr);
    } else if (!pointer && self->pointer_) {
        // The relative pointer was made from the pointer, so it goes first. The null lets
        // registerRawMouse make another when a pointer returns.
        if (self->relativePointer_)
            zwp_relative_pointer_v1_destroy(self->relativePointer_);
        self->relativePointer_ = nullptr;
        wl_pointer_destroy(self->pointer_);
        self->pointer_ = nullptr;
        self->pointerFocus_ = nullptr;
    }
}

// --- keyboard ------------------------------------------------------------------------------------

void WaylandWindows::keymapReceived(int fd, std::uint32_t size)
{
    // Compositors may share one read-only keymap among clients, and from seat version 7 the
    // protocol demands a private mapping.
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return;
    // NOTE: the keymap's text ends with a zero that its size counts.
    const std::string text(static_cast<const char*>(mapped), strnlen(static_cast<const char*>(mapped), size));
    munmap(mapped, size);
    // The context is made with the first keymap and kept for later ones.
    if (!xkb_)
        xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(xkb_, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    auto layout = host::KeyboardLayout::fromText(text);
    // Both readings of the text must succeed before anything is replaced. If either fails, the new
    // keymap is released and the old keymap, state and layout go on working together.
    if (!keymap || !layout) {
        if (keymap)
            xkb_keymap_unref(keymap);
        diagnostic(Diagnostic::keymapDoesNotCompile);
        return;
    }
    if (xkbState_)
        xkb_state_unref(xkbState_);
    if (keymap_)
        xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    // The state takes its own reference to the keymap, which is why the two are released
    // separately when the next keymap comes.
    xkbState_ = xkb_state_new(keymap_);
    layout_ = std::move(layout);
    // A fresh state starts in group 0. If the compositor is in another group, the next modifiers
    // event sees the difference and tells the model again.
    group_ = 0;
    feed::keyboardLayout(layout_, group_);
}

void WaylandWindows::keyboardEntered(wl_surface* surface, wl_array* keys)
{
    HostWindow* window = windowOfSurface(surface);
    // Kept even when the surface is none of the table's windows, because keyEvent compares it with
    // the message box's surface.
    keyboardSurface_ = surface;
    keyboardFocus_ = window ? window->state.handle : nullptr;
    enteredKeys_.clear();
    // The array's size is in bytes: 12 bytes are three keys. Each is stored as a keymap code, so
    // kernel code 30 becomes 38.
    const auto* pressed = static_cast<const std::uint32_t*>(keys->data);
    for (std::size_t index = 0; index < keys->size / sizeof *pressed; ++index)
        enteredKeys_.push_back(pressed[index] + 8);
    // The held keys count now; the lock keys come with the modifiers that follow the enter.
    tellKeyboardState();
    keyStatePending_ = true;
}

// The model's key states follow the keys held and the locks on as the focus came.
void WaylandWindows::tellKeyboardState()
{
    if (!keyboardFocus_ || !xkbState_)
        return;
    feed::HostKeyboard keyboard;
    keyboard.heldKeycodes = enteredKeys_;
    // The queries answer -1 for a name the keymap lacks, so the test for more than zero reads a
    // missing lock as off. Only the locked part counts, not a modifier merely held. Scroll lock is
    // read from its light instead of a modifier.
    keyboard.capsLock = xkb_state_mod_name_is_active(xkbState_, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;
    keyboard.numLock = xkb_state_mod_name_is_active(xkbState_, XKB_MOD_NAME_NUM, XKB_STATE_MODS_LOCKED) > 0;
    keyboard.scrollLock = xkb_state_led_name_is_active(xkbState_, XKB_LED_NAME_SCROLL) > 0;
    feed::keyboardState(keyboard);
}

void WaylandWindows::keyboardLeft()
{
    keyboardSurface_ = nullptr;
    keyboardFocus_ = nullptr;
    // Without this, a modifiers event arriving after the leave would still be taken as the one
    // that completes the enter.
    keyStatePending_ = false;
    disarmRepeat();
}

void WaylandWindows::keyEvent(std::uint32_t key, bool down)
{
    // NOTE: the keymap numbers keys as X does, eight above the kernel's codes.
    const xkb_keycode_t keycode = key + 8;
    // While the message box is up it takes the keyboard: a press on its own surface may close it,
    // and no key reaches the program's windows.
    if (box_) {
        if (down && keyboardSurface_ == box_->surface && xkbState_ &&
            MessageBoxWindow::closesOnKey(xkb_state_key_get_one_sym(xkbState_, keycode)))
            box_->done = true;
        return;
    }
    if (!keyboardFocus_ || !layout_)
        return;
    // The key goes to the model by position; which character it gives is left to the layout told
    // earlier.
    feed::keyAt(keyboardFocus_, keycode, down);
    inputFed_ = true;
    // NOTE: xkbcommon's keymaps mark the modifiers as keys that do not repeat; on the platform
    // every held key repeats, so the repeat follows the shared rule instead.
    if (down && host::keyRepeats(keycode))
        armRepeat(key);
    else if (!down && key == repeatingKey_)
        disarmRepeat();
}

void WaylandWindows::modifiersEvent(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                    std::uint32_t group)
{
    if (!xkbState_)
        return;
    // keyEvent does not update this state; the compositor's masks are its one source. The group
    // arrives as a single effective value, so it is passed as the locked layout, with the
    // depressed and latched layouts zero.
    xkb_state_update_mask(xkbState_, depressed, latched, locked, 0, 0, group);
    // Must follow the mask update: the lock states read by tellKeyboardState are those just
    // received. The flag makes this happen once for each enter.
    if (keyStatePending_) {
        keyStatePending_ = false;
        tellKeyboardState();
    }
    if (group != group_ && layout_) {
        group_ = group;
        feed::keyboardLayout(layout_, group_);
    }
}

void WaylandWindows::repeatInfo(std::int32_t rate, std::int32_t delay)
{
    // The rate is in keys per second and the delay in milliseconds; a rate of zero means no
    // repeat. A new positive rate takes effect at the next key press, as the timer is set only
    // there.
    repeatRate_ = rate;
    repeatDelay_ = delay;
    if (rate <= 0)
        disarmRepeat();
}

void WaylandWindows::armRepeat(std::uint32_t key)
{
    if (repeatRate_ <= 0)
        return;
    // One timer serves all keys and is made at the first need. It must not block, since repeatKeys
    // reads it on polls where nothing has expired.
    if (repeatTimer_ < 0)
        repeatTimer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (repeatTimer_ < 0)
        return;
    // A later press takes the repeat over from the key before it; releasing that earlier key then
    // leaves the timer running, as keyEvent compares the codes.
    repeatingKey_ = key;
    // A rate of 25 gives 40,000,000 ns. A rate of 1 gives a full second, which must be split into
    // 1 s and 0 ns because the kernel refuses a nanosecond part of a second or more.
    const long period = 1000000000L / repeatRate_;
    itimerspec timing{};
    timing.it_value.tv_sec = repeatDelay_ / 1000;
    // A delay of 600 gives 0 s and 600,000,000 ns. A delay of 0 becomes 1 ns, because a first
    // expiry of zero would disarm the timer instead of firing at once.
    timing.it_value.tv_nsec = (repeatDelay_ % 1000) * 1000000L + (repeatDelay_ == 0 ? 1 : 0);
    timing.it_interval.tv_sec = period / 1000000000L;
    timing.it_interval.tv_nsec = period % 1000000000L;
    timerfd_settime(repeatTimer_, 0, &timing, nullptr);
}

void WaylandWindows::disarmRepeat()
{
    repeatingKey_ = 0;
    if (repeatTimer_ < 0)
        return;
    // An all-zero time disarms the timer but keeps the descriptor for the next press.
    const itimerspec stopped{};
    timerfd_settime(repeatTimer_, 0, &stopped, nullptr);
}

// The held key goes down again for each period that passed: WM_KEYDOWN with the repeat bit.
void WaylandWindows::repeatKeys()
{
    // The read returns the expirations since the last one and resets the count; with none it fails
    // and nothing is sent. After a stall of ten periods four presses are delivered and the other
    // six are gone, not postponed.
    std::uint64_t expirations = 0;
    if (repeatTimer_ < 0 || read(repeatTimer_, &expirations, sizeof expirations) != sizeof expirations)
        return;
    if (!repeatingKey_ || !keyboardFocus_ || !layout_)
        return;
    for (std::uint64_t count = 0; count < expirations && count < repeatBurstLimit; ++count)
        feed::keyAt(keyboardFocus_, repeatingKey_ + 8, true);
}

// --- pointer -------------------------------------------------------------------------------------

void WaylandWindows::pointerEntered(std::uint32_t serial, wl_surface* surface, int x, int y)
{
    // Setting the cursor requires the serial of the latest enter, so it is kept for
    // setCursorVisible, which may be called much later.
    pointerSerial_ = serial;
    pointerSurface_ = surface;
    HostWindow* window = windowOfSurface(surface);
    pointerFocus_ = window ? window->state.handle : nullptr;
    // The cursor image is undefined after an enter until the client sets one. This comes after the
    // focus is stored, since applyCursor does nothing without it.
    applyCursor();
    surfaceX_ = x;
    surfaceY_ = y;
    // An enter brings a position but no motion event, so it is passed on as a move; otherwise the
    // model would keep the old position until the mouse next moved.
    if (window)
        pointerMoved(x, y);
}

void WaylandWindows::pointerLeft(wl_surface* surface)
{
    if (surface == pointerSurface_)
        pointerSurface_ = nullptr;
    HostWindow* window = windowOfSurface(surface);
    if (window && window->state.handle == pointerFocus_)
        pointerFocus_ = nullptr;
}

void WaylandWindows::pointerMoved(int x, int y)
{
    // Surface units are kept for the message box's hit test, even while the box holds back motion
    // from the windows; the model gets pixels.
    surfaceX_ = x;
    surfaceY_ = y;
    if (box_)
        return;
    HostWindow* window = findWindow(pointerFocus_);
    if (!window)
        return;
    const int scale = window->changes.scale();
    pointerX_ = pixelsOf(x, scale);
    pointerY_ = pixelsOf(y, scale);
    feed::mouseMove(pointerFocus_, pointerX_, pointerY_);
    inputFed_ = true;
}

void WaylandWindows::pointerButton(std::uint32_t button, bool down)
{
    if (box_) {
        if (button != BTN_LEFT || pointerSurface_ != box_->surface)
            return;
        // A click closes the box only if both press and release fall on its button. Each press
        // overwrites the mark, so pressing elsewhere and releasing on the button does nothing.
        const bool onButton = box_->onButton(surfaceX_, surfaceY_);
        if (down)
            box_->pressedOnButton = onButton;
        else if (box_->pressedOnButton && onButton)
            box_->done = true;
        return;
    }
    if (!pointerFocus_)
        return;
    feed::MouseButton which;
    switch (button) {
    case BTN_LEFT:
        which = feed::MouseButton::left;
        break;
    case BTN_RIGHT:
        which = feed::MouseButton::right;
        break;
    case BTN_MIDDLE:
        which = feed::MouseButton::middle;
        break;
    // Side buttons and others have no counterpart in this switch and are dropped.
    default:
        return;
    }
    // A button event carries no position, so the one from the last motion is used.
    feed::mouseButton(pointerFocus_, which, down, pointerX_, pointerY_);
    inputFed_ = true;
}

void WaylandWindows::pointerAxis(double value)
{
    // Summed until the frame event, which closes the group. Five units with no counted steps
    // become 60, half a notch, and are sent as -60.
    wheelContinuous_ += value;
}

void WaylandWindows::pointerAxis120(int value120)
{
    // NOTE: a compositor that sends both the high-resolution and the notch counts (seat
    // version 8) sends no notch count; below it, the notch count is all there is.
    wheel120_ += value120;
    // A notch may arrive both as counted steps and as a continuous value. The mark makes
    // pointerFrame use the count alone, so 120 counted downwards gives -120 once, not twice.
    wheelCounted_ = true;
}

// NOTE: Wayland's axis grows downwards; the wheel's delta grows away from the user.
void WaylandWindows::pointerFrame()
{
    // A wheel without notches (a touchpad) moves ten units a notch, as compositors count it.
    const int delta = wheelCounted_ ? -wheel120_ : -static_cast<int>(std::lround(wheelContinuous_ * WHEEL_DELTA / 10));
    // The sums are cleared before the early return, so scrolling over no window or under the
    // message box does not spill into a later frame.
    wheel120_ = 0;
    wheelCounted_ = false;
    wheelContinuous_ = 0;
    if (delta == 0 || !pointerFocus_ || box_)
        return;
    feed::mouseWheel(pointerFocus_, delta, pointerX_, pointerY_);
    inputFed_ = true;
}

void WaylandWindows::relativeMotion(double dx, double dy)
{
    // The model takes whole counts, so the fraction is carried over. Three motions of 0.4 give 0,
    // then 1 with -0.2 left, then 0 with 0.2 left: slow movement adds up instead of being rounded
    // away.
    rawRemainderX_ += dx;
    rawRemainderY_ += dy;
    const long x = std::lround(rawRemainderX_), y = std::lround(rawRemainderY_);
    rawRemainderX_ -= static_cast<double>(x);
    rawRemainderY_ -= static_cast<double>(y);
    if (x == 0 && y == 0)
        return;
    feed::rawMouseMotion(x, y);
    inputFed_ = true;
}

bool WaylandWindows::registerRawMouse(HWND)
{
    const Globals& globals = link_.globals();
    // Without the compositor's relative pointer protocol the request fails and is not remembered.
    if (!globals.relativePointer)
        return false;
    rawMouse_ = true;
    // Repeated calls make no second relative pointer. With no pointer yet the call still succeeds,
    // and seatCapabilities finishes the work when one appears.
    if (pointer_ && !relativePointer_) {
        static const zwp_relative_pointer_v1_listener listener{relativeMotionEvent};
        relativePointer_ = zwp_relative_pointer_manager_v1_get_relative_pointer(globals.relativePointer, pointer_);
        zwp_relative_pointer_v1_add_listener(relativePointer_, &listener, this);
        link_.flush();
    }
    return true;
}

void WaylandWindows::setCursorVisible(bool visible)
{
    if (cursorHidden_ == !visible)
        return;
    cursorHidden_ = !visible;
    applyCursor();
}

// The cursor over the program's windows: none while hidden, else the theme's arrow.
void WaylandWindows::applyCursor()
{
    // Away from the program's windows only cursorHidden_ changes; the next enter applies it.
    if (!pointer_ || !pointerFocus_)
        return;
    if (cursorHidden_) {
        wl_pointer_set_cursor(pointer_, pointerSerial_, nullptr, 0, 0);
        link_.flush();
        return;
    }
    const Globals& globals = link_.globals();
    const int scale = link_.primaryOutput() ? link_.primaryOutput()->scale : 1;
    // The theme is loaded once and kept. At scale 2 it is asked for 48-pixel images, which show at
    // a size of 24.
    if (!cursorTheme_ && globals.shm)
        cursorTheme_ = wl_cursor_theme_load(nullptr, 24 * scale, globals.shm);
    wl_cursor* arrow = cursorTheme_ ? wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr") : nullptr;
    if (!arrow || arrow->image_count == 0)
        return;
    wl_cursor_image* image = arrow->images[0];
    // The buffer belongs to the theme, so it is not destroyed here.
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer)
        return;
    if (!cursorSurface_)
        cursorSurface_ = wl_compositor_create_surface(globals.compositor);
    // Scale, buffer and damage are pending state that takes effect together at the commit.
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, buffer, 0, 0);
    wl_surface_damage(cursorSurface_, 0, 0, static_cast<int>(image->width), static_cast<int>(image->height));
    wl_surface_commit(cursorSurface_);
    // The hotspot is in surface units while the image's is in pixels: 8 at scale 2 becomes 4.
    wl_pointer_set_cursor(pointer_, pointerSerial_, cursorSurface_, static_cast<int>(image->hotspot_x) / scale,
                          static_cast<int>(image->hotspot_y) / scale);
    link_.flush();
}

}  // namespace platform::wayland
