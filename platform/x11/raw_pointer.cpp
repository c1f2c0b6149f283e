// Raw motion of XInput2 devices as raw input reports it: relative motion, or an absolute
// device's position in 0..65535 across its range on each axis (MOUSE_MOVE_ABSOLUTE).
#include "raw_pointer.h"
#include "platform/host/absolute_pointer.h"

#include <cmath>

namespace platform::x11 {

// Turns an XInput2 raw event into the x, y and flags of a raw mouse report. motionOf finds the
// event's source device through this lookup, which caches axis modes and ranges per id; motionOf
// then updates each axis's last position on absolute events.
RawPointer::Device& RawPointer::device(Display* display, int id)
{
    const auto known = devices_.find(id);
    if (known != devices_.end())
        return known->second;
    // The entry exists before the query, so a device without usable valuators stays cached as
    // relative.
    Device& device = devices_[id];
    int count = 0;
    if (XIDeviceInfo* info = XIQueryDevice(display, id, &count)) {
        for (int index = 0; index < info->num_classes; ++index) {
            const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(info->classes[index]);
            // The type is tested first because number is a valuator's field only in that class.
            if (valuator->type != XIValuatorClass || valuator->number < 0 || valuator->number > 1)
                continue;
            Axis& axis = device.axes[valuator->number];
            // Requiring max above min keeps an empty range away from normalisedAxis.
            axis.absolute = valuator->mode == XIModeAbsolute && valuator->max > valuator->min;
            axis.minimum = valuator->min;
            axis.maximum = valuator->max;
            axis.last = valuator->min;
        }
        XIFreeDeviceInfo(info);
    }
    return device;
}

RawPointer::Motion RawPointer::motionOf(Display* display, const XIRawEvent& event)
{
    Device& source = device(display, event.sourceid);
    const bool absolute = source.axes[0].absolute && source.axes[1].absolute;
    // For relative motion, an axis the event omits counts as 0, no movement.
    double values[2] = {absolute ? source.axes[0].last : 0, absolute ? source.axes[1].last : 0};
    const double* value = event.raw_values;
    for (int axis = 0; axis < event.valuators.mask_len * 8 && axis < 2; ++axis)
        if (XIMaskIsSet(event.valuators.mask, axis))
            values[axis] = *value++;
    if (!absolute)
        return {static_cast<LONG>(std::lround(values[0])), static_cast<LONG>(std::lround(values[1])),
                MOUSE_MOVE_RELATIVE};
    source.axes[0].last = values[0];
    source.axes[1].last = values[1];
    // X spreads an absolute device over the whole root window: the virtual desktop.
    return {host::normalisedAxis(values[0], source.axes[0].minimum, source.axes[0].maximum),
            host::normalisedAxis(values[1], source.axes[1].minimum, source.axes[1].maximum),
            MOUSE_MOVE_ABSOLUTE | MOUSE_VIRTUAL_DESKTOP};
}

}  // namespace platform::x11
