// The outputs as the program sees them: which one is its monitor, and when what it sees of them
// changed. Free of Wayland calls, so the rules can be checked on any driver.
#pragma once

#include "win32.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::wayland {

// One output as the registry names it, with its current mode in pixels.
struct OutputSummary {
    std::uint32_t name = 0;
    SIZE size{0, 0};
};

// The program's monitor: the output its window is on, once the window is on one that is still
// there; before that, the first the compositor announced. Null where there is no output.
const OutputSummary* programMonitor(const std::vector<OutputSummary>& outputs,
                                    std::optional<std::uint32_t> windowOutput);

// What the program was shown of the outputs: each one's mode, and which is its monitor.
struct OutputScene {
    std::vector<OutputSummary> outputs;
    std::optional<std::uint32_t> monitor;
};

// Whether the program hears of a change between the two: an output came or went, one changed its
// mode, or its monitor is another one now. Only an output's scale changing is none.
bool displayChanged(const OutputScene& before, const OutputScene& after);

}  // namespace platform::wayland
