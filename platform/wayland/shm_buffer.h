// A buffer in shared memory for a surface, filled by the caller. Private to this folder.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

namespace platform::wayland {

// A width x height buffer of 4-byte pixels in `format`, whose rows (stride bytes apart) `draw`
// fills before the compositor sees them. Null when the memory cannot be had.
wl_buffer* makeShmBuffer(wl_shm* shm, int width, int height, std::uint32_t format,
                         const std::function<void(unsigned char* pixels, int stride)>& draw);

}  // namespace platform::wayland
