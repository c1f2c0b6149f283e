// The host's monotonic clock as a performance counter, for any POSIX driver.
#pragma once

#include <cstdint>

namespace platform::host {

constexpr std::int64_t monotonicCountsPerSecond = 1000000000;

// Nanoseconds of CLOCK_MONOTONIC: never jumps when the wall clock is set.
std::int64_t monotonicCounter();

}  // namespace platform::host
