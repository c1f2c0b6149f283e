// The tests' pointer on a compositor that offers a virtual pointer (wlroots') or fake input
// (kwin's): takes the steps of pointer_steps.h (absolute and relative motion, buttons, wheel
// notches, pauses), each sent as one pointer frame and delivered before the next step.
// Exit code 0 once every step is sent, 1 with one line on stderr otherwise.
#include "input_globals.h"
#include "pointer_steps.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Globals = InputGlobals<zwlr_virtual_pointer_manager_v1>;

// The output's size in logical pixels, which absolute positions are a share of.
constexpr unsigned int outputWidth = 1920, outputHeight = 1080;
// A wheel notch in the units of wl_pointer's axis: 15 degrees as libinput counts it, sent with
// the notch itself; kwin's fake input sends the value alone, which clients take as a wheel
// without notches, at 10 units a notch (weston's step).
constexpr double notchAxis = 15.0, fakeInputNotchAxis = 10.0;

int fail(const std::string& why)
{
    std::fprintf(stderr, "virtual pointer: %s\n", why.c_str());
    return 1;
}

uint32_t milliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class Pointer {
public:
    virtual ~Pointer() = default;
    // One step of motion, a button or the wheel, as one frame of pointer events.
    virtual void send(const wayland::PointerStep& step) = 0;
};

class VirtualPointer : public Pointer {
public:
    explicit VirtualPointer(zwlr_virtual_pointer_v1* pointer) : pointer_(pointer) {}
    ~VirtualPointer() override { zwlr_virtual_pointer_v1_destroy(pointer_); }
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    void send(const wayland::PointerStep& step) override
    {
        using Kind = wayland::PointerStep::Kind;
        const uint32_t time = milliseconds();
        switch (step.kind) {
        case Kind::to:
            zwlr_virtual_pointer_v1_motion_absolute(pointer_, time, static_cast<uint32_t>(step.x),
                                                    static_cast<uint32_t>(step.y), outputWidth, outputHeight);
            break;
        case Kind::by:
            zwlr_virtual_pointer_v1_motion(pointer_, time, wl_fixed_from_int(step.x), wl_fixed_from_int(step.y));
            break;
        case Kind::down:
        case Kind::up:
            zwlr_virtual_pointer_v1_button(
                pointer_, time, step.button,
                step.kind == Kind::down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
            break;
        case Kind::wheel:
            zwlr_virtual_pointer_v1_axis_source(pointer_, WL_POINTER_AXIS_SOURCE_WHEEL);
            zwlr_virtual_pointer_v1_axis_discrete(pointer_, time, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_double(-notchAxis * step.notches), -step.notches);
            break;
        case Kind::wait:
            return;
        }
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

private:
    zwlr_virtual_pointer_v1* pointer_;
};

class FakeInput : public Pointer {
public:
    explicit FakeInput(org_kde_kwin_fake_input* input) : input_(input)
    {
        org_kde_kwin_fake_input_authenticate(input_, "Lumarel tests", "the tests move the pointer in the program");
    }

    void send(const wayland::PointerStep& step) override
    {
        using Kind = wayland::PointerStep::Kind;
        switch (step.kind) {
        case Kind::to:
            org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_int(step.x),
                                                            wl_fixed_from_int(step.y));
            break;
        case Kind::by:
            org_kde_kwin_fake_input_pointer_motion(input_, wl_fixed_from_int(step.x), wl_fixed_from_int(step.y));
            break;
        case Kind::down:
        case Kind::up:
            org_kde_kwin_fake_input_button(
                input_, step.button,
                step.kind == Kind::down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
            break;
        case Kind::wheel:
            org_kde_kwin_fake_input_axis(input_, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                         wl_fixed_from_double(-fakeInputNotchAxis * step.notches));
            break;
        case Kind::wait:
            break;
        }
    }

private:
    org_kde_kwin_fake_input* input_;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string why;
    const auto steps = wayland::readPointerSteps(argc - 1, argv + 1, why);
    if (argc < 2 || !steps)
        return fail(argc < 2
                        ? "usage: lumarel_virtual_pointer STEP... (to:X,Y by:DX,DY down:left up:left wheel:N wait:MS)"
                        : why);
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no compositor answers");
    Globals globals{zwlr_virtual_pointer_manager_v1_interface, 3};
    globals.bind(display);
    if (!(globals.seat && globals.manager) && !globals.fakeInput)
        return fail("the compositor offers neither a virtual pointer nor fake input");

    std::unique_ptr<Pointer> pointer;
    if (globals.manager && globals.seat)
        pointer = std::make_unique<VirtualPointer>(
            zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat));
    else
        pointer = std::make_unique<FakeInput>(globals.fakeInput);
    // NOTE: a new pointer device gives the seat its pointer, which the clients then ask for:
    // an event before that reaches no client.
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    bool delivered = true;
    for (const wayland::PointerStep& step : *steps) {
        if (step.kind == wayland::PointerStep::Kind::wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(step.milliseconds));
        pointer->send(step);
        delivered = delivered && wl_display_roundtrip(display) >= 0;
    }
    pointer.reset();
    delivered = delivered && wl_display_roundtrip(display) >= 0;
    globals.release(zwlr_virtual_pointer_manager_v1_destroy);
    wl_display_disconnect(display);
    return delivered ? 0 : fail("the compositor went away while the pointer moved");
}
