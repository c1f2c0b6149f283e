/*
 * Chooses the program's monitor and compares two output scenes, keeping no state; the pointer
 * returned aims into the caller's vector and lasts only while its elements stay put.
 */
#include "output_rules.h"

#include <algorithm>

namespace platform::wayland {

const OutputSummary* programMonitor(const std::vector<OutputSummary>& outputs,
                                    std::optional<std::uint32_t> windowOutput)
{
    // An empty windowOutput equals no name, so the search then falls through to the first output.
    const auto on = std::find_if(outputs.begin(), outputs.end(),
                                 [&](const OutputSummary& output) { return output.name == windowOutput; });
    if (on != outputs.end())
        return &*on;
    return outputs.empty() ? nullptr : &outputs.front();
}

bool displayChanged(const OutputScene& before, const OutputScene& after)
{
    const auto same = [](const OutputSummary& a, const OutputSummary& b) {
        return a.name == b.name && a.size.cx == b.size.cx && a.size.cy == b.size.cy;
    };
    // Order doesn't count: outputs 1, 2 against 2, 1 are unchanged, but differing lengths never
    // match.
    return before.monitor != after.monitor || !std::is_permutation(before.outputs.begin(), before.outputs.end(),
                                                                   after.outputs.begin(), after.outputs.end(), same);
}

}  // namespace platform::wayland
