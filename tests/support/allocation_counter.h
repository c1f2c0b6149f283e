// Counts calls of the global operator new between start and stop, for tests that prove a
// path allocates nothing. The test binary's operator new is replaced once, here.
#pragma once

#include <cstddef>

namespace allocation_counter {

void start();
// Stops counting and returns the allocations made since start.
std::size_t stop();

}  // namespace allocation_counter
