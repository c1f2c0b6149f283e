// The seat: its keyboard and pointer into the model, the compositor's keymap as the model's
// layout, the client's key repeat, relative motion as raw input, the cursor, and the pointer
// locked to the active window while the cursor is hidden. Each listener is handed the seat as
// its data. Private to this folder.
#pragma once

#include "win32.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {
class KeyboardLayout;
}

struct wl_cursor_theme;
struct zwp_locked_pointer_v1;
struct zwp_relative_pointer_v1;

namespace platform::wayland {

class Connection;
struct HostWindow;

// A window that takes the seat's input while it is up, the program's windows getting none (the
// message box).
class ModalInput {
public:
    virtual wl_surface* surface() const = 0;
    // A key went down on the surface.
    virtual void keyPressed(std::uint32_t keysym) = 0;
    // The left button, at a position on the surface in its units.
    virtual void leftButton(bool down, int x, int y) = 0;

protected:
    ~ModalInput() = default;
};

class Seat {
public:
    // Takes the connection's seat as it announces what it has.
    explicit Seat(Connection& link);
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The window is going: it has the focus no more.
    void windowGone(const HostWindow& window);
    void setCursorVisible(bool visible);
    // Relative motion from now on, where the compositor offers it.
    bool registerRawMouse();

    // The cursor takes the scale of the window under the pointer where that changed.
    void followPointerScale();
    // The surface of the window that the compositor activated; null while none is.
    void activeSurface(wl_surface* surface);

    // While modal is up (null: none), input goes to it alone.
    void setModal(ModalInput* modal) { modal_ = modal; }
    bool hasModal() const { return modal_ != nullptr; }

    // The descriptor that becomes readable when a held key repeats, -1 while none was armed.
    int repeatTimer() const { return repeatTimer_; }
    // The held key's repeats that came due.
    void repeatKeys();
    // Whether input reached the model since the last call.
    bool takeInputFed();

private:
    static void capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);

    // --- keyboard ------------------------------------------------------------------------------
    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys);
    static void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*);
    static void keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                            std::uint32_t state);
    static void keyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                                  std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void keyboardRepeat(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay);

    void keymapReceived(int fd, std::uint32_t size);
    // The keymap that came last, compiled now unless it was.
    void compileKeymap();
    void keyEvent(std::uint32_t key, bool down);
    void tellKeyboardState();
    void armRepeat(std::uint32_t key);
    void disarmRepeat();

    // --- pointer -------------------------------------------------------------------------------
    static void pointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                             wl_fixed_t y);
    static void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface);
    static void pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y);
    static void pointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                              std::uint32_t state);
    static void pointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value);
    static void pointerFrame(void* data, wl_pointer*);
    static void pointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
    static void pointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void pointerAxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete);
    static void pointerAxisValue120(void* data, wl_pointer*, std::uint32_t axis, std::int32_t value120);
    static void relativeMotion(void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t,
                               wl_fixed_t, wl_fixed_t dxUnaccelerated, wl_fixed_t dyUnaccelerated);

    void pointerMoved(int x, int y);
    void buttonEvent(std::uint32_t button, bool down);
    void wheelFrame();
    void rawMotion(double dx, double dy);
    void bindRelativePointer();
    void applyCursor();
    int cursorScaleOver() const;  // the whole scale of the window under the pointer
    // NOTE: relative motion reaches a client only while the pointer is over its surface; on the
    // platform raw input keeps coming while the window has the focus, wherever the hidden cursor
    // is. So the pointer is locked to the active window while the cursor is hidden, and let go
    // when it shows or the window is active no more.
    void applyLock();
    void releaseLock();

    Connection& link_;
    ModalInput* modal_ = nullptr;
    bool inputFed_ = false;  // input reached the model since takeInputFed

    // The keyboard.
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* xkb_ = nullptr;
    std::optional<std::string> keymapText_;  // received, compiled when the keyboard is first needed
    xkb_keymap* keymap_ = nullptr;
    xkb_state* xkbState_ = nullptr;
    std::shared_ptr<const host::KeyboardLayout> layout_;  // the model's layout, from the same keymap
    unsigned group_ = 0;
    std::vector<std::uint32_t> enteredKeys_;  // held as the focus came (xkb keycodes)
    bool keymapFailureTold_ = false;
    bool keyStatePending_ = false;  // the locks come with the next modifiers
    wl_surface* keyboardSurface_ = nullptr;
    HWND keyboardFocus_ = nullptr;
    std::int32_t repeatRate_ = 25, repeatDelay_ = 600;  // until the compositor says
    int repeatTimer_ = -1;
    std::uint32_t repeatingKey_ = 0;  // the evdev code of the key that repeats, 0: none

    // The pointer.
    wl_pointer* pointer_ = nullptr;
    zwp_relative_pointer_v1* relativePointer_ = nullptr;
    std::uint32_t pointerSerial_ = 0;
    wl_surface* pointerSurface_ = nullptr;
    int surfaceX_ = 0, surfaceY_ = 0;  // surface units on pointerSurface_
    HostWindow* pointerWindow_ = nullptr;
    int pointerX_ = 0, pointerY_ = 0;  // pixels in pointerWindow_'s client area
    // The wheel over one pointer frame: notches in 120ths where the compositor counts them,
    // else the continuous motion.
    int wheel120_ = 0;
    bool wheelCounted_ = false;
    double wheelContinuous_ = 0;
    bool rawMouse_ = false;
    double rawRemainderX_ = 0, rawRemainderY_ = 0;  // motion below a whole unit, kept for the next

    // The cursor.
    bool cursorHidden_ = false;
    wl_surface* activeSurface_ = nullptr;
    zwp_locked_pointer_v1* lock_ = nullptr;
    wl_surface* lockedSurface_ = nullptr;
    wl_surface* cursorSurface_ = nullptr;
    wl_cursor_theme* cursorTheme_ = nullptr;
    int cursorScale_ = 1;  // the whole scale cursorTheme_ was loaded at
};

}  // namespace platform::wayland
