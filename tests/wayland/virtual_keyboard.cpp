// The tests' keyboard on a compositor that offers a virtual keyboard (wlroots') or fake input
// (kwin's): takes the steps of key_steps.h (chords, keys held and let go, pauses), each key held
// long enough for a frame. The keys are those of the standard us layout. The virtual keyboard sends that keymap and,
// after each key, the modifier state it leaves, as a real keyboard's would be; fake input keys go through the
// compositor's own keymap, which keeps its modifiers itself.
// Exit code 0 once every key is sent, 1 with one line on stderr otherwise.
#include "input_globals.h"
#include "key_steps.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Globals = InputGlobals<zwp_virtual_keyboard_manager_v1>;

constexpr unsigned int evdevOffset = 8;  // xkb key codes are evdev codes plus 8
constexpr auto heldFor = std::chrono::milliseconds(150);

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
    virtual ~Keyboard() = default;
    // Presses or lets go of the key (an xkb key code), then holds it for a frame.
    virtual void send(xkb_keycode_t key, bool down) = 0;
};

class VirtualKeyboard : public Keyboard {
public:
    VirtualKeyboard(wl_display* display, zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
        : display_(display), keyboard_(keyboard), state_(xkb_state_new(keymap))
    {
    }
    ~VirtualKeyboard() override
    {
        zwp_virtual_keyboard_v1_destroy(keyboard_);
        xkb_state_unref(state_);
    }
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    void send(xkb_keycode_t key, bool down) override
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

class FakeInput : public Keyboard {
public:
    FakeInput(wl_display* display, org_kde_kwin_fake_input* input) : display_(display), input_(input)
    {
        org_kde_kwin_fake_input_authenticate(input_, "Lumarel tests", "the tests press keys in the program");
    }
    void send(xkb_keycode_t key, bool down) override
    {
        org_kde_kwin_fake_input_keyboard_key(input_, key - evdevOffset,
                                             down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        wl_display_roundtrip(display_);
        std::this_thread::sleep_for(heldFor);
    }

private:
    wl_display* display_;
    org_kde_kwin_fake_input* input_;
};

// The virtual keyboard: the keymap first, as a file with its terminating zero; then an
// empty modifier state, since the compositor passes a new keyboard's keymap on with its first
// event, and a key that came first would reach the window only as modifiers.
std::unique_ptr<Keyboard> virtualKeyboard(wl_display* display, const Globals& globals, xkb_keymap* keymap)
{
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int file = memfd_create("lumarel-keymap", MFD_CLOEXEC);
    const bool written = file >= 0 && write(file, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (!written)
        return nullptr;
    zwp_virtual_keyboard_v1* device =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.manager, globals.seat);
    zwp_virtual_keyboard_v1_keymap(device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file, static_cast<uint32_t>(size));
    close(file);
    zwp_virtual_keyboard_v1_modifiers(device, 0, 0, 0, 0);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(heldFor);
    return std::make_unique<VirtualKeyboard>(display, device, keymap);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: lumarel_virtual_keyboard STEP... (chords, down:KEY, up:KEY, wait:MS)");
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no compositor answers");
    Globals globals{zwp_virtual_keyboard_manager_v1_interface, 4};
    globals.bind(display);
    if (!(globals.seat && globals.manager) && !globals.fakeInput)
        return fail("the compositor offers neither a virtual keyboard nor fake input");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap)
        return fail("the us keymap does not compile");

    std::string why;
    const auto steps = wayland::readKeySteps(argc - 1, argv + 1, why);
    if (!steps)
        return fail(why);
    // Every key is found before the first one goes.
    std::vector<std::vector<xkb_keycode_t>> keys;
    for (const wayland::KeyStep& step : *steps) {
        keys.emplace_back();
        for (xkb_keysym_t symbol : step.keys) {
            const xkb_keycode_t key = keyFor(keymap, symbol);
            if (!key) {
                char name[64];
                xkb_keysym_get_name(symbol, name, sizeof name);
                return fail(std::string("no key gives '") + name + "' on the us layout");
            }
            keys.back().push_back(key);
        }
    }

    std::unique_ptr<Keyboard> keyboard = globals.manager && globals.seat
                                             ? virtualKeyboard(display, globals, keymap)
                                             : std::make_unique<FakeInput>(display, globals.fakeInput);
    if (!keyboard)
        return fail("cannot write the keymap");
    for (std::size_t index = 0; index < steps->size(); ++index) {
        const wayland::KeyStep& step = (*steps)[index];
        const std::vector<xkb_keycode_t>& chord = keys[index];
        if (step.kind == wayland::KeyStep::Kind::wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
            continue;
        }
        if (step.kind != wayland::KeyStep::Kind::up)
            for (xkb_keycode_t key : chord)
                keyboard->send(key, true);
        if (step.kind != wayland::KeyStep::Kind::down)
            for (auto key = chord.rbegin(); key != chord.rend(); ++key)
                keyboard->send(*key, false);
    }
    keyboard.reset();
    const bool delivered = wl_display_roundtrip(display) >= 0;
    globals.release(zwp_virtual_keyboard_manager_v1_destroy);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return delivered ? 0 : fail("the compositor went away while the keys were sent");
}
