// What the compositor says of a toplevel (its size in surface units, the output scale, its
// activated state) turned into what the model learns: the client area in pixels at the place the
// model keeps, activation, and the restore of a minimised window that the compositor shows again.
// Free of Wayland calls, so the model's side of it can be checked on any driver.
#pragma once

#include "win32.h"

#include <optional>

namespace platform::wayland {

// A scale in 120ths, as wp_fractional_scale_v1 gives it (120: 100%, 240: 200%).
constexpr int unitScale = 120;

// Pixels for a length in surface units, and the surface units that show a length of pixels.
int pixelsOf(int surfaceUnits, int scale);
int surfaceUnitsOf(int pixels, int scale);

struct ToplevelReport {
    // The size the compositor gave, in surface units; nothing when it left the size to us.
    std::optional<SIZE> size;
    bool activated = false;
};

class ToplevelChanges {
public:
    // A configure of the toplevel; the model learns of it at deliver().
    void configured(const ToplevelReport& report);
    // The surface's scale, now units in size: ownScale where it comes from the outputs the
    // surface is on or from the compositor, not from the first output, which stands in before the
    // surface is on any. Once the surface had a scale of its own, a new one keeps the window's
    // size on screen, its surface units, and the model learns at deliver() the pixels they make
    // now: true then, for the caller to resize the surface's buffers. Else the pixels stay.
    bool scaleChanged(int scale, bool ownScale, SIZE units);
    int scale() const { return scale_; }
    bool pending() const { return pending_; }

    // Feeds the model what changed since the last delivery, for the window whose client area
    // the model has now (screen coordinates, pixels).
    void deliver(HWND window, const RECT& clientRect, bool minimized);

private:
    int scale_ = unitScale;
    bool hadOwnScale_ = false;
    bool pending_ = false;
    std::optional<SIZE> size_;  // the compositor's last size, surface units
    bool sizeChanged_ = false;
    bool activated_ = false;
    std::optional<bool> toldActivated_;  // what the model was told last; nothing before
};

}  // namespace platform::wayland
