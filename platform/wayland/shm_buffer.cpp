// Shared-memory buffers: an anonymous file of the buffer's size, mapped while it is drawn.
#include "shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace platform::wayland {

// Draws through a temporary mapping of an anonymous file, then wraps that file as a wl_buffer the
// caller must destroy.
wl_buffer* makeShmBuffer(wl_shm* shm, int width, int height, std::uint32_t format,
                         const std::function<void(unsigned char* pixels, int stride)>& draw)
{
    // Four bytes a pixel: 300 by 100 gives stride 1200 and 120000 bytes.
    const int stride = width * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = shm ? memfd_create("lumarel-buffer", MFD_CLOEXEC) : -1;
    if (fd < 0)
        return nullptr;
    // A new memfd is empty; touching pages past its end raises SIGBUS.
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    draw(static_cast<unsigned char*>(pixels), stride);
    munmap(pixels, bytes);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    // The buffer keeps the pool's memory, and libwayland duplicated the descriptor, so both can
    // go.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace platform::wayland
