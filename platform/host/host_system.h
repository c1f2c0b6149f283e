// The window driver's slots that every driver on a real host fills alike: the version the
// program is told, the monotonic counter, and pictures through the host's decoders in rows of
// width * 4 bytes. A driver derives from this and fills the rest; the sim driver scripts these
// slots instead.
#pragma once

#include "platform/driver/window_driver.h"

namespace platform::host {

class HostSystem : public WindowDriver {
public:
    DWORD osMajorVersion() final { return 10; }
    std::int64_t performanceCounter() final;
    std::int64_t performanceFrequency() final;
    bool decodeImage(const std::string& hostPath, DecodedImage& image) final;
    int lockedStride(int width) final { return width * 4; }
};

}  // namespace platform::host
