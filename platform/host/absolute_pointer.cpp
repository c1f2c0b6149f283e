// Scales an absolute device's axis to the platform's 0..65535 units.
#include "platform/host/absolute_pointer.h"

#include <algorithm>
#include <cmath>

namespace platform::host {

LONG normalisedAxis(double value, double minimum, double maximum)
{
    if (!(maximum > minimum) || !std::isfinite(value))
        return 0;
    const double share = std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
    return static_cast<LONG>(std::lround(share * 65535.0));
}

}  // namespace platform::host
