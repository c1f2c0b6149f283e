// The monotonic counter over clock_gettime.
#include "monotonic_counter.h"

#include <ctime>

namespace platform::host {

std::int64_t monotonicCounter()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * monotonicCountsPerSecond + now.tv_nsec;
}

}  // namespace platform::host
