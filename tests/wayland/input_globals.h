// What the tests' input tools bind of a compositor: its seat, its own virtual device manager
// where it offers one (wlroots'), and kwin's fake input from the version a tool needs.
#pragma once

#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

template <typename Manager>
struct InputGlobals {
    const wl_interface& managerInterface;
    std::uint32_t fakeInputVersion;
    wl_seat* seat = nullptr;
    Manager* manager = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;
    wl_registry* registry = nullptr;

    // Binds what the compositor offers of them, in one round trip.
    void bind(wl_display* display)
    {
        static const wl_registry_listener listener{announced, [](void*, wl_registry*, std::uint32_t) {}};
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display);
    }
    // Before the display is disconnected; the manager by its own request.
    void release(void (*destroyManager)(Manager*))
    {
        if (manager)
            destroyManager(manager);
        if (fakeInput)
            org_kde_kwin_fake_input_destroy(fakeInput);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
    }

private:
    static void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version)
    {
        auto* self = static_cast<InputGlobals*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat)
            self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, self->managerInterface.name) == 0)
            self->manager = static_cast<Manager*>(wl_registry_bind(registry, name, &self->managerInterface, 1));
        else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
                 version >= self->fakeInputVersion)
            self->fakeInput = static_cast<org_kde_kwin_fake_input*>(
                wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, self->fakeInputVersion));
    }
};
