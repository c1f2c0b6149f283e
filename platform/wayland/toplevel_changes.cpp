// The model's side of a toplevel's configures: sizes in pixels at the place the model keeps
// (a Wayland client learns no position), activation from the activated state, and the restore
// of a minimised window that the compositor activates again (Wayland tells no other way).
#include "toplevel_changes.h"
#include "platform/driver/window_events.h"

#include <cmath>

namespace platform::wayland {

int pixelsOf(int surfaceUnits, int scale)
{
    return static_cast<int>(std::lround(static_cast<double>(surfaceUnits) * scale / unitScale));
}

int surfaceUnitsOf(int pixels, int scale)
{
    return static_cast<int>(std::lround(static_cast<double>(pixels) * unitScale / scale));
}

void ToplevelChanges::configured(const ToplevelReport& report)
{
    if (report.size) {
        sizeChanged_ = !size_ || size_->cx != report.size->cx || size_->cy != report.size->cy;
        size_ = report.size;
    }
    activated_ = report.activated;
    pending_ = true;
}

bool ToplevelChanges::scaleChanged(int scale, bool ownScale, SIZE units)
{
    const bool keepsUnits = hadOwnScale_;
    hadOwnScale_ = hadOwnScale_ || ownScale;
    if (scale == scale_)
        return false;
    scale_ = scale;
    if (keepsUnits)
        size_ = units;
    sizeChanged_ = size_.has_value();
    pending_ = true;
    return keepsUnits;
}

void ToplevelChanges::deliver(HWND window, const RECT& clientRect, bool minimized)
{
    pending_ = false;
    const bool activating = activated_ && toldActivated_ != true;
    // NOTE: the compositor shows a minimised window again by activating it.
    if (activating && minimized) {
        feed::clientAreaChanged(window, clientRect, false);
        minimized = false;
    }
    if (sizeChanged_ && size_ && !minimized) {
        const LONG width = pixelsOf(size_->cx, scale_), height = pixelsOf(size_->cy, scale_);
        if (width != clientRect.right - clientRect.left || height != clientRect.bottom - clientRect.top)
            feed::clientAreaChanged(
                window, {clientRect.left, clientRect.top, clientRect.left + width, clientRect.top + height}, false);
    }
    sizeChanged_ = false;
    // A compositor that never activates a window (one without a seat) leaves it as the model
    // made it when it was shown; only a change of the state tells.
    if (toldActivated_ && *toldActivated_ != activated_)
        feed::activation(window, activated_);
    else if (!toldActivated_ && activated_)
        feed::activation(window, true);
    toldActivated_ = activated_;
}

}  // namespace platform::wayland
