// The window-and-input table of the wayland driver: the model's windows as wl_surfaces that
// become xdg-shell toplevels while shown (decorated by the compositor where it offers
// xdg-decoration, by libdecor where not); keyboard, pointer and relative motion from the seat.
// Private to this folder.
#pragma once

#include "platform/driver/window_driver.h"
#include "toplevel.h"
#include "toplevel_changes.h"
#include "wayland_connection.h"

#include <xkbcommon/xkbcommon.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {
class KeyboardLayout;
}

struct wl_egl_window;
struct wl_subsurface;
struct wp_viewport;
struct wp_fractional_scale_v1;
struct zwp_relative_pointer_v1;

namespace platform::wayland {

struct HostWindow final : ToplevelListener {
    SIZE configure(const ToplevelConfigure& configure) override;
    void acknowledged() override;
    void closeRequested() override { closeAsked = true; }
    void commitRequested() override;
    bool decorationsRefused() override;

    WindowState state;  // as the model last described it
    wl_surface* surface = nullptr;
    wp_viewport* viewport = nullptr;
    wp_fractional_scale_v1* fractionalScale = nullptr;
    wl_egl_window* eglWindow = nullptr;
    // Where EGL would hand the compositor the program's alpha, it draws on a layer above an
    // opaque black buffer on `surface`, which the compositor blends it onto: what shows is the
    // picture without its alpha, as on the platform.
    struct Layer {
        wl_surface* surface = nullptr;
        wl_subsurface* subsurface = nullptr;
        wp_viewport* viewport = nullptr;
        wl_buffer* black = nullptr;
        SIZE blackSize{0, 0};
    };
    std::optional<Layer> layer;
    std::unique_ptr<Toplevel> toplevel;  // while shown
    bool configured = false;             // the toplevel's first configure came
    // What the driver last asked of the compositor.
    bool fullScreen = false;
    bool minimizeAsked = false;
    bool fixedSize = false;
    ToplevelActions actions;  // of the windowed form
    bool decorated = true;    // a toplevel starts with decorations
    SIZE surfaceSize{0, 0};   // surface units
    SIZE pixels{0, 0};
    int bufferScale = 1;
    std::string title;
    std::vector<wl_output*> entered;
    int fractional = 0;  // the compositor's preferred scale in 120ths, 0 before it says
    bool closeAsked = false;
    bool redecorate = false;  // the toplevel is to be made anew, decorated by libdecor
    ToplevelChanges changes;
};

// The message box while it is up.
struct MessageBoxWindow final : ToplevelListener {
    SIZE configure(const ToplevelConfigure&) override { return {width, height}; }
    void acknowledged() override;
    void closeRequested() override { done = true; }
    void commitRequested() override;
    bool decorationsRefused() override;

    wl_surface* surface = nullptr;
    std::unique_ptr<Toplevel> toplevel;
    wl_buffer* buffer = nullptr;
    int width = 0, height = 0;  // surface units
    RECT button{};
    bool shown = false;  // its buffer is attached
    bool done = false;
    bool redecorate = false;
    bool pressedOnButton = false;

    static bool closesOnKey(std::uint32_t keysym);
    bool onButton(int x, int y) const;
};

class WaylandWindows final : public WindowDriver {
public:
    // Connects, reads the keyboard and pointer the seat has, chooses who makes the toplevels.
    bool start(std::string& reason);

    std::vector<Monitor> monitors() override;
    DWORD osMajorVersion() override { return 10; }
    std::int64_t performanceCounter() override;
    std::int64_t performanceFrequency() override;

    bool createWindow(const WindowState& window) override;
    void destroyWindow(HWND window) override;
    void windowChanged(const WindowState& window) override;
    bool activateWindow(const WindowState& window) override;
    void setCursorVisible(bool visible) override;
    bool registerRawMouse(HWND target) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void pollEvents() override;
    void waitEvents() override;

    bool acquireDC(HWND window) override { return findWindow(window) != nullptr; }
    bool decodeImage(const std::string& hostPath, DecodedImage& image) override;
    int lockedStride(int width) override { return width * 4; }

    // For the GL table: the window's EGL native window (made on first use, on a layer over
    // black where the buffers' alpha must not show), null for none.
    wl_egl_window* eglWindowOf(HWND window, bool hideAlpha);
    // The surface that the EGL window is on, which its swaps commit; null for none.
    wl_surface* drawnSurfaceOf(HWND window);

    // Whether a toplevel that the compositor leaves undecorated can be made anew with libdecor.
    bool canDecorateOnClient();

    // The seat's events, from its listeners.
    void keymapReceived(int fd, std::uint32_t size);
    void keyboardEntered(wl_surface* surface, wl_array* keys);
    void keyboardLeft();
    void keyEvent(std::uint32_t key, bool down);
    void modifiersEvent(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    void repeatInfo(std::int32_t rate, std::int32_t delay);
    void armRepeat(std::uint32_t key);
    void disarmRepeat();
    void repeatKeys();
    void tellKeyboardState();
    void pointerEntered(std::uint32_t serial, wl_surface* surface, int x, int y);
    void pointerLeft(wl_surface* surface);
    void pointerMoved(int x, int y);
    void pointerButton(std::uint32_t button, bool down);
    void pointerAxis(double value);
    void pointerAxis120(int value120);
    void pointerFrame();
    void relativeMotion(double dx, double dy);

private:
    // The primary output's size, {0, 0} before any output is known.
    SIZE screenSize();
    HostWindow* findWindow(HWND window);
    HostWindow* windowOfSurface(const wl_surface* surface);

    // --- toplevels, their frames and scales --------------------------------------------------
    void show(HostWindow& window);
    void hide(HostWindow& window);
    // Where a compositor that decorates windows leaves it to the client after all: libdecor's
    // toplevels from then on, where it starts (else one diagnostic line, and the driver's stay).
    void decorateOnClient();
    void redecorate(HostWindow& window);
    // The box as a toplevel of its own, committed for its first configure; false where none is made.
    bool showBox(MessageBoxWindow& box, const std::string& title);
    void applyTitle(HostWindow& window);
    void applySize(HostWindow& window);
    // The surfaces take the window's size in surface units and its pixels.
    void placeSurfaces(HostWindow& window, bool resized);
    void attachBlack(HostWindow& window);
    void applyForm(HostWindow& window);
    void liftSizeLimits(HostWindow& window);
    void updateScale(HostWindow& window);
    int scaleOf(const HostWindow& window) const;
    void deliverChanges();

    friend struct HostWindow;
    static SIZE frameConfigure(HostWindow& window, const ToplevelConfigure& configure);
    static void surfaceEnter(void* data, wl_surface* surface, wl_output* output);
    static void surfaceLeave(void* data, wl_surface* surface, wl_output* output);
    static void preferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t value);

    // --- the seat -----------------------------------------------------------------------------
    static void seatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    void applyCursor();

    Connection& link_ = connection();
    std::unique_ptr<Toplevels> toplevels_;
    bool clientDecorates_ = false;         // toplevels_ are libdecor's
    bool clientDecorationFailed_ = false;  // libdecor did not start where it was needed
    std::map<HWND, HostWindow> windows_;

    // The keyboard.
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* xkbState_ = nullptr;
    std::shared_ptr<const host::KeyboardLayout> layout_;  // the model's layout, from the same keymap
    unsigned group_ = 0;
    std::vector<std::uint32_t> enteredKeys_;  // held as the focus came (xkb keycodes)
    bool keyStatePending_ = false;            // the locks come with the next modifiers
    HWND keyboardFocus_ = nullptr;
    std::int32_t repeatRate_ = 25, repeatDelay_ = 600;  // until the compositor says
    int repeatTimer_ = -1;
    std::uint32_t repeatingKey_ = 0;  // the evdev code of the key that repeats, 0: none

    MessageBoxWindow* box_ = nullptr;
    wl_surface* keyboardSurface_ = nullptr;

    // The pointer.
    wl_surface* pointerSurface_ = nullptr;
    int surfaceX_ = 0, surfaceY_ = 0;  // surface units on pointerSurface_
    wl_pointer* pointer_ = nullptr;
    zwp_relative_pointer_v1* relativePointer_ = nullptr;
    HWND pointerFocus_ = nullptr;
    std::uint32_t pointerSerial_ = 0;
    int pointerX_ = 0, pointerY_ = 0;  // pixels in the focused window's client area
    // The wheel over one pointer frame: notches in 120ths where the compositor counts them,
    // else the continuous motion.
    int wheel120_ = 0;
    bool wheelCounted_ = false;
    double wheelContinuous_ = 0;
    bool cursorHidden_ = false;
    bool rawMouse_ = false;
    double rawRemainderX_ = 0, rawRemainderY_ = 0;  // motion below a whole unit, kept for the next
    bool inputFed_ = false;                         // the last dispatch queued input for the model
    wl_surface* cursorSurface_ = nullptr;
    struct wl_cursor_theme* cursorTheme_ = nullptr;
};

// The one window table of the driver.
WaylandWindows& theWindows();

}  // namespace platform::wayland
