// A compositor that offers surfaces and shared memory and nothing else (no xdg-shell, no seat,
// no output), on the socket that WAYLAND_DISPLAY names in XDG_RUNTIME_DIR, until it is killed.
#include <wayland-server.h>

#include <cstdint>
#include <cstdio>

namespace {

void bindWithoutRequests(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
{
    // NOTE: a client that sends a request to these objects gets a protocol error, which
    // a program that finds no xdg-shell never does.
    wl_resource_create(client, static_cast<const wl_interface*>(data), static_cast<int>(version), id);
}

}  // namespace

int main(int, char** argv)
{
    wl_display* display = wl_display_create();
    if (!display || wl_display_add_socket(display, nullptr) != 0) {
        std::fprintf(stderr, "%s: cannot listen where WAYLAND_DISPLAY says\n", argv[0]);
        return 1;
    }
    wl_global_create(display, &wl_compositor_interface, 4, const_cast<wl_interface*>(&wl_compositor_interface),
                     bindWithoutRequests);
    wl_global_create(display, &wl_shm_interface, 1, const_cast<wl_interface*>(&wl_shm_interface), bindWithoutRequests);
    wl_display_run(display);
    return 0;
}
