// The seat's keyboard and pointer into the model: keys by position, the compositor's keymap as
// the model's layout (the same translation as on X), repeated by the client as repeat_info says,
// the key states brought up to date when the focus comes; pointer motion,
// buttons and the wheel in the window's pixels; unaccelerated relative motion as raw input;
// the cursor hidden with a null cursor surface.
#include "seat.h"
#include "platform/driver/diagnostics.h"
#include "platform/driver/input_feed.h"
#include "platform/host/key_repeat.h"
#include "platform/host/keyboard_layout.h"
#include "wayland_connection.h"
#include "window_surfaces.h"

#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::wayland {
namespace {

// Key repeats delivered for one wake-up at most: a program that stalled gets no burst.
constexpr std::uint64_t repeatBurstLimit = 4;

Seat& seatOf(void* data)
{
    return *static_cast<Seat*>(data);
}

// The cursor's size in pixels at scale 1: XCURSOR_SIZE where it holds one, else 24.
int userCursorSize()
{
    const char* text = std::getenv("XCURSOR_SIZE");
    char* end = nullptr;
    const long size = text ? std::strtol(text, &end, 10) : 0;
    return text && *text && *end == '\0' && size > 0 && size <= 256 ? static_cast<int>(size) : 24;
}

}  // namespace

Seat::Seat(Connection& link) : link_(link)
{
    link_.seatCapabilities = capabilities;
    link_.seatData = this;
}

void Seat::capabilities(void* data, wl_seat* seat, std::uint32_t capabilities)
{
    Seat& self = seatOf(data);
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (keyboard && !self.keyboard_) {
        static const wl_keyboard_listener listener{keymap,      keyboardEnter,     keyboardLeave,
                                                   keyboardKey, keyboardModifiers, keyboardRepeat};
        self.keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self.keyboard_, &listener, &self);
    } else if (!keyboard && self.keyboard_) {
        wl_keyboard_destroy(self.keyboard_);
        self.keyboard_ = nullptr;
        self.keyboardSurface_ = nullptr;
        self.keyboardFocus_ = nullptr;
        self.disarmRepeat();
    }
    if (pointer && !self.pointer_) {
        static const wl_pointer_listener listener{
            pointerEnter, pointerLeave,      pointerMotion,   pointerButton,       pointerAxis,
            pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisDiscrete, pointerAxisValue120};
        self.pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(self.pointer_, &listener, &self);
        if (self.rawMouse_)
            self.bindRelativePointer();
    } else if (!pointer && self.pointer_) {
        self.releaseLock();
        if (self.relativePointer_)
            zwp_relative_pointer_v1_destroy(self.relativePointer_);
        self.relativePointer_ = nullptr;
        wl_pointer_destroy(self.pointer_);
        self.pointer_ = nullptr;
        self.pointerSurface_ = nullptr;
        self.pointerWindow_ = nullptr;
    }
}

void Seat::windowGone(const HostWindow& window)
{
    if (activeSurface_ == window.surface)
        activeSurface(nullptr);
    if (keyboardFocus_ == window.state.handle) {
        keyboardFocus_ = nullptr;
        keyboardSurface_ = nullptr;
        disarmRepeat();
    }
    if (pointerWindow_ == &window)
        pointerWindow_ = nullptr;
}

bool Seat::takeInputFed()
{
    const bool fed = inputFed_;
    inputFed_ = false;
    return fed;
}

// --- keyboard ------------------------------------------------------------------------------------

void Seat::keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size)
{
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1)
        seatOf(data).keymapReceived(fd, size);
    close(fd);
}

void Seat::keymapReceived(int fd, std::uint32_t size)
{
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return;
    // NOTE: the keymap's text ends with a zero that its size counts.
    keymapText_.emplace(static_cast<const char*>(mapped), strnlen(static_cast<const char*>(mapped), size));
    munmap(mapped, size);
}

// NOTE: a keymap takes xkbcommon a few milliseconds to compile; it comes as the program starts,
// and is compiled once, for the seat and the model's layout alike, when a key or the focus
// first needs it.
void Seat::compileKeymap()
{
    if (!keymapText_)
        return;
    const std::string text = std::move(*keymapText_);
    keymapText_.reset();
    if (!xkb_)
        xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(xkb_, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    auto layout = keymap ? host::KeyboardLayout::fromKeymap(keymap) : nullptr;
    if (!layout) {
        if (keymap)
            xkb_keymap_unref(keymap);
        keymap = nullptr;
        // The first keymap that fails leaves the keys as the US layout names them; a later one,
        // the keymap before it. One line tells of it: a compositor sends the keymap again and again.
        if (!keymap_) {
            const xkb_rule_names us{"evdev", "pc105", "us", nullptr, nullptr};
            keymap = xkb_keymap_new_from_names(xkb_, &us, XKB_KEYMAP_COMPILE_NO_FLAGS);
            layout = keymap ? host::KeyboardLayout::fromKeymap(keymap) : nullptr;
        }
        if (!keymapFailureTold_)
            diagnostic(layout ? Diagnostic::keymapReplacedByUs : Diagnostic::keymapDoesNotCompile);
        keymapFailureTold_ = true;
        if (!layout) {
            if (keymap)
                xkb_keymap_unref(keymap);
            return;
        }
    }
    if (xkbState_)
        xkb_state_unref(xkbState_);
    if (keymap_)
        xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    xkbState_ = xkb_state_new(keymap_);
    layout_ = std::move(layout);
    group_ = 0;
    feed::keyboardLayout(layout_, group_);
}

void Seat::keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys)
{
    Seat& self = seatOf(data);
    self.compileKeymap();
    const HostWindow* window = HostWindow::ofSurface(surface);
    self.keyboardSurface_ = surface;
    self.keyboardFocus_ = window ? window->state.handle : nullptr;
    self.enteredKeys_.clear();
    const auto* pressed = static_cast<const std::uint32_t*>(keys->data);
    for (std::size_t index = 0; index < keys->size / sizeof *pressed; ++index)
        self.enteredKeys_.push_back(pressed[index] + 8);
    // The held keys count now; the lock keys come with the modifiers that follow the enter.
    self.tellKeyboardState();
    self.keyStatePending_ = true;
}

// The model's key states follow the keys held and the locks on as the focus came.
void Seat::tellKeyboardState()
{
    if (!keyboardFocus_ || !xkbState_)
        return;
    feed::HostKeyboard keyboard;
    keyboard.heldKeycodes = enteredKeys_;
    keyboard.capsLock = xkb_state_mod_name_is_active(xkbState_, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;
    keyboard.numLock = xkb_state_mod_name_is_active(xkbState_, XKB_MOD_NAME_NUM, XKB_STATE_MODS_LOCKED) > 0;
    keyboard.scrollLock = xkb_state_led_name_is_active(xkbState_, XKB_LED_NAME_SCROLL) > 0;
    feed::keyboardState(keyboard);
}

void Seat::keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*)
{
    Seat& self = seatOf(data);
    self.keyboardSurface_ = nullptr;
    self.keyboardFocus_ = nullptr;
    self.keyStatePending_ = false;
    self.disarmRepeat();
}

void Seat::keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state)
{
    seatOf(data).keyEvent(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void Seat::keyEvent(std::uint32_t key, bool down)
{
    compileKeymap();
    // NOTE: the keymap numbers keys as X does, eight above the kernel's codes.
    const xkb_keycode_t keycode = key + 8;
    if (modal_) {
        if (down && keyboardSurface_ == modal_->surface() && xkbState_)
            modal_->keyPressed(xkb_state_key_get_one_sym(xkbState_, keycode));
        return;
    }
    if (!keyboardFocus_ || !layout_)
        return;
    // NOTE: mutter sends the modifiers before the enter, so the ones that complete the key
    // state may come after keys: those keys are no longer as the enter found them.
    if (keyStatePending_) {
        enteredKeys_.erase(std::remove(enteredKeys_.begin(), enteredKeys_.end(), keycode), enteredKeys_.end());
        if (down)
            enteredKeys_.push_back(keycode);
    }
    feed::keyAt(keyboardFocus_, keycode, down);
    inputFed_ = true;
    // NOTE: xkbcommon's keymaps mark the modifiers as keys that do not repeat; on the platform
    // every held key repeats, so the repeat follows the shared rule instead.
    if (down && host::keyRepeats(keycode))
        armRepeat(key);
    else if (!down && key == repeatingKey_)
        disarmRepeat();
}

void Seat::keyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                             std::uint32_t locked, std::uint32_t group)
{
    Seat& self = seatOf(data);
    self.compileKeymap();
    if (!self.xkbState_)
        return;
    xkb_state_update_mask(self.xkbState_, depressed, latched, locked, 0, 0, group);
    if (self.keyStatePending_) {
        self.keyStatePending_ = false;
        self.tellKeyboardState();
    }
    if (group != self.group_ && self.layout_) {
        self.group_ = group;
        feed::keyboardLayout(self.layout_, self.group_);
    }
}

void Seat::keyboardRepeat(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay)
{
    Seat& self = seatOf(data);
    self.repeatRate_ = rate;
    self.repeatDelay_ = delay;
    if (rate <= 0)
        self.disarmRepeat();
}

void Seat::armRepeat(std::uint32_t key)
{
    if (repeatRate_ <= 0)
        return;
    if (repeatTimer_ < 0)
        repeatTimer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (repeatTimer_ < 0)
        return;
    repeatingKey_ = key;
    const long period = 1000000000L / repeatRate_;
    itimerspec timing{};
    timing.it_value.tv_sec = repeatDelay_ / 1000;
    timing.it_value.tv_nsec = (repeatDelay_ % 1000) * 1000000L + (repeatDelay_ == 0 ? 1 : 0);
    timing.it_interval.tv_sec = period / 1000000000L;
    timing.it_interval.tv_nsec = period % 1000000000L;
    timerfd_settime(repeatTimer_, 0, &timing, nullptr);
}

void Seat::disarmRepeat()
{
    repeatingKey_ = 0;
    if (repeatTimer_ < 0)
        return;
    const itimerspec stopped{};
    timerfd_settime(repeatTimer_, 0, &stopped, nullptr);
}

// The held key goes down again for each period that passed: WM_KEYDOWN with the repeat bit.
void Seat::repeatKeys()
{
    std::uint64_t expirations = 0;
    if (repeatTimer_ < 0 || read(repeatTimer_, &expirations, sizeof expirations) != sizeof expirations)
        return;
    if (!repeatingKey_ || !keyboardFocus_ || !layout_)
        return;
    for (std::uint64_t count = 0; count < expirations && count < repeatBurstLimit; ++count)
        feed::keyAt(keyboardFocus_, repeatingKey_ + 8, true);
}

// --- pointer -------------------------------------------------------------------------------------

void Seat::pointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    Seat& self = seatOf(data);
    self.pointerSerial_ = serial;
    self.pointerSurface_ = surface;
    self.pointerWindow_ = HostWindow::ofSurface(surface);
    self.applyCursor();
    self.surfaceX_ = wl_fixed_to_int(x);
    self.surfaceY_ = wl_fixed_to_int(y);
    if (self.pointerWindow_)
        self.pointerMoved(self.surfaceX_, self.surfaceY_);
}

void Seat::pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface)
{
    Seat& self = seatOf(data);
    if (surface == self.pointerSurface_)
        self.pointerSurface_ = nullptr;
    const HostWindow* window = HostWindow::ofSurface(surface);
    if (window && window == self.pointerWindow_)
        self.pointerWindow_ = nullptr;
}

void Seat::pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    seatOf(data).pointerMoved(wl_fixed_to_int(x), wl_fixed_to_int(y));
}

void Seat::pointerMoved(int x, int y)
{
    surfaceX_ = x;
    surfaceY_ = y;
    if (modal_ || !pointerWindow_)
        return;
    const int scale = pointerWindow_->changes.scale();
    pointerX_ = pixelsOf(x, scale);
    pointerY_ = pixelsOf(y, scale);
    feed::mouseMove(pointerWindow_->state.handle, pointerX_, pointerY_);
    inputFed_ = true;
}

void Seat::pointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                         std::uint32_t state)
{
    seatOf(data).buttonEvent(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}

void Seat::buttonEvent(std::uint32_t button, bool down)
{
    if (modal_) {
        if (button == BTN_LEFT && pointerSurface_ == modal_->surface())
            modal_->leftButton(down, surfaceX_, surfaceY_);
        return;
    }
    if (!pointerWindow_)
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
    default:
        return;
    }
    feed::mouseButton(pointerWindow_->state.handle, which, down, pointerX_, pointerY_);
    inputFed_ = true;
}

void Seat::pointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value)
{
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
        seatOf(data).wheelContinuous_ += wl_fixed_to_double(value);
}

void Seat::pointerAxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis, std::int32_t discrete)
{
    pointerAxisValue120(data, pointer, axis, discrete * WHEEL_DELTA);
}

void Seat::pointerAxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120)
{
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL)
        return;
    // NOTE: a compositor that sends both the high-resolution and the notch counts (seat
    // version 8) sends no notch count; below it, the notch count is all there is.
    Seat& self = seatOf(data);
    self.wheel120_ += value120;
    self.wheelCounted_ = true;
}

void Seat::pointerFrame(void* data, wl_pointer*)
{
    seatOf(data).wheelFrame();
}

// NOTE: Wayland's axis grows downwards; the wheel's delta grows away from the user.
void Seat::wheelFrame()
{
    // A wheel without notches (a touchpad) moves ten units a notch, as compositors count it.
    const int delta = wheelCounted_ ? -wheel120_ : -static_cast<int>(std::lround(wheelContinuous_ * WHEEL_DELTA / 10));
    wheel120_ = 0;
    wheelCounted_ = false;
    wheelContinuous_ = 0;
    if (delta == 0 || !pointerWindow_ || modal_)
        return;
    feed::mouseWheel(pointerWindow_->state.handle, delta, pointerX_, pointerY_);
    inputFed_ = true;
}

void Seat::relativeMotion(void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t, wl_fixed_t,
                          wl_fixed_t dxUnaccelerated, wl_fixed_t dyUnaccelerated)
{
    seatOf(data).rawMotion(wl_fixed_to_double(dxUnaccelerated), wl_fixed_to_double(dyUnaccelerated));
}

void Seat::rawMotion(double dx, double dy)
{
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

bool Seat::registerRawMouse()
{
    if (!link_.globals().relativePointer)
        return false;
    rawMouse_ = true;
    bindRelativePointer();
    return true;
}

void Seat::bindRelativePointer()
{
    if (!pointer_ || relativePointer_)
        return;
    static const zwp_relative_pointer_v1_listener listener{relativeMotion};
    relativePointer_ = zwp_relative_pointer_manager_v1_get_relative_pointer(link_.globals().relativePointer, pointer_);
    zwp_relative_pointer_v1_add_listener(relativePointer_, &listener, this);
    link_.flush();
}

void Seat::setCursorVisible(bool visible)
{
    if (cursorHidden_ == !visible)
        return;
    cursorHidden_ = !visible;
    applyCursor();
    applyLock();
}

void Seat::activeSurface(wl_surface* surface)
{
    activeSurface_ = surface;
    applyLock();
}

void Seat::applyLock()
{
    const Globals& globals = link_.globals();
    wl_surface* wanted = cursorHidden_ && pointer_ && globals.pointerConstraints ? activeSurface_ : nullptr;
    if (wanted == lockedSurface_)
        return;
    releaseLock();
    if (!wanted)
        return;
    lock_ = zwp_pointer_constraints_v1_lock_pointer(globals.pointerConstraints, wanted, pointer_, nullptr,
                                                    ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT);
    lockedSurface_ = wanted;
    // NOTE: a constraint takes effect with its surface's next commit.
    wl_surface_commit(wanted);
    link_.flush();
}

void Seat::releaseLock()
{
    if (!lock_)
        return;
    zwp_locked_pointer_v1_destroy(lock_);
    lock_ = nullptr;
    lockedSurface_ = nullptr;
    link_.flush();
}

int Seat::cursorScaleOver() const
{
    return pointerWindow_ ? std::max(1, (pointerWindow_->changes.scale() + unitScale - 1) / unitScale) : cursorScale_;
}

void Seat::followPointerScale()
{
    if (cursorTheme_ && !cursorHidden_ && cursorScaleOver() != cursorScale_)
        applyCursor();
}

// The cursor over the program's windows: none while hidden, else the arrow of the user's theme
// (XCURSOR_THEME) at the user's size (XCURSOR_SIZE) times the scale of the window under the
// pointer, loaded again when that scale changes.
void Seat::applyCursor()
{
    if (!pointer_ || !pointerWindow_)
        return;
    if (cursorHidden_) {
        wl_pointer_set_cursor(pointer_, pointerSerial_, nullptr, 0, 0);
        link_.flush();
        return;
    }
    const Globals& globals = link_.globals();
    const int scale = cursorScaleOver();
    if (cursorTheme_ && cursorScale_ != scale) {
        wl_cursor_theme_destroy(cursorTheme_);
        cursorTheme_ = nullptr;
    }
    if (!cursorTheme_ && globals.shm) {
        cursorTheme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), userCursorSize() * scale, globals.shm);
        cursorScale_ = scale;
    }
    wl_cursor* arrow = cursorTheme_ ? wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr") : nullptr;
    if (!arrow || arrow->image_count == 0)
        return;
    wl_cursor_image* image = arrow->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (!buffer)
        return;
    if (!cursorSurface_)
        cursorSurface_ = wl_compositor_create_surface(globals.compositor);
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, buffer, 0, 0);
    wl_surface_damage(cursorSurface_, 0, 0, static_cast<int>(image->width), static_cast<int>(image->height));
    wl_surface_commit(cursorSurface_);
    wl_pointer_set_cursor(pointer_, pointerSerial_, cursorSurface_, static_cast<int>(image->hotspot_x) / scale,
                          static_cast<int>(image->hotspot_y) / scale);
    link_.flush();
}

}  // namespace platform::wayland
