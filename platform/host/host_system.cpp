/*
 * Forwards the counter, its frequency and picture decoding to the host helpers; counter and
 * frequency must describe the same clock, or elapsed times come out wrong.
 */
#include "host_system.h"
#include "image_decoding.h"
#include "monotonic_counter.h"

namespace platform::host {

std::int64_t HostSystem::performanceCounter()
{
    return monotonicCounter();
}

std::int64_t HostSystem::performanceFrequency()
{
    return monotonicCountsPerSecond;
}

bool HostSystem::decodeImage(const std::string& hostPath, DecodedImage& image)
{
    return decodeImageFile(hostPath, image);
}

}  // namespace platform::host
