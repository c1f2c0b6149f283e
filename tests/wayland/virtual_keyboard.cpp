// The tests' keyboard on a compositor that offers virtual keyboards: presses each chord
// given ("Alt_L+Return", "Escape": keysym names joined by +), keys held in order and let go
// in reverse, each held long enough for a frame. The keymap is the standard us layout, and
// the modifier state that each key leaves is sent after it, as a real keyboard's would be.
// Exit code 0 once every key is sent, 1 with one line on stderr otherwise.
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned int evdevOffset = 8;  // xkb key codes are evdev codes plus 8
constexpr auto heldFor = std::chrono::milliseconds(150);

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void withdrawn(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener registryListener{announced, withdrawn};

int fail(const std::string& why)
{
    std::fprintf(stderr, "virtual keyboard: %s\n", why.c_str());
    return 1;
}

// The key that gives this keysym on the first level of the first group, or 0.
xkb_keycode_t keyFor(xkb_keymap* keymap, xkb_keysym_t wanted)
{
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &symbols);
        for (int index = 0; index < count; ++index)
            if (symbols[index] == wanted)
                return key;
    }
    return 0;
}

uint32_t milliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class Keyboard {
public:
    Keyboard(wl_display* display, zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
        : display_(display), keyboard_(keyboard), state_(xkb_state_new(keymap))
    {
    }
    ~Keyboard() { xkb_state_unref(state_); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void send(xkb_keycode_t key, bool down)
    {
        zwp_virtual_keyboard_v1_key(keyboard_, milliseconds(), key - evdevOffset,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(state_, key, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
        wl_display_roundtrip(display_);
        std::this_thread::sleep_for(heldFor);
    }

private:
    wl_display* display_;
    zwp_virtual_keyboard_v1* keyboard_;
    xkb_state* state_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: lumarel_virtual_keyboard CHORD... (keysym names joined by +)");
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no compositor answers");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager)
        return fail("the compositor offers no virtual keyboard");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap)
        return fail("the us keymap does not compile");

    // The keymap goes over as a file, with its terminating zero.
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int file = memfd_create("lumarel-keymap", MFD_CLOEXEC);
    if (file < 0 || write(file, text, size) != static_cast<ssize_t>(size))
        return fail("cannot write the keymap");
    std::free(text);
    zwp_virtual_keyboard_v1* device =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.manager, globals.seat);
    zwp_virtual_keyboard_v1_keymap(device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file, static_cast<uint32_t>(size));
    close(file);
    // The compositor passes a new keyboard's keymap on with its first event, and a key that
    // came first would reach the window only as modifiers: so an empty modifier state first.
    zwp_virtual_keyboard_v1_modifiers(device, 0, 0, 0, 0);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(heldFor);

    Keyboard keyboard(display, device, keymap);
    for (int index = 1; index < argc; ++index) {
        std::vector<xkb_keycode_t> chord;
        std::string rest = argv[index];
        while (!rest.empty()) {
            const std::size_t plus = rest.find('+', 1);
            const std::string name = rest.substr(0, plus);
            rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
            const xkb_keysym_t symbol = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
            const xkb_keycode_t key = symbol == XKB_KEY_NoSymbol ? 0 : keyFor(keymap, symbol);
            if (!key)
                return fail("no key gives '" + name + "' on the us layout");
            chord.push_back(key);
        }
        for (xkb_keycode_t key : chord)
            keyboard.send(key, true);
        for (auto key = chord.rbegin(); key != chord.rend(); ++key)
            keyboard.send(*key, false);
    }
    zwp_virtual_keyboard_v1_destroy(device);
    const bool delivered = wl_display_roundtrip(display) >= 0;
    zwp_virtual_keyboard_manager_v1_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return delivered ? 0 : fail("the compositor went away while the keys were sent");
}
