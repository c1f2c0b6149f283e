// Where an absolute pointing device (a tablet, a virtual machine's pointer) points, as raw
// input reports it on the platform: 0..65535 across the device's range of each axis.
#pragma once

#include "win32.h"

namespace platform::host {

// The axis value in 0..65535, minimum to maximum; 0 for a device that names no range.
LONG normalisedAxis(double value, double minimum, double maximum);

}  // namespace platform::host
