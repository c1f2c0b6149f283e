// Raw mouse input and the cursor: RegisterRawInputDevices, GetRawInputData, ShowCursor.
// Raw keyboard and HID input are accepted at registration but never produced.
#include "input_state.h"
#include "platform/model/windows/windows.h"

#include <cstring>

namespace platform::model {
namespace {

constexpr UINT rawInputError = static_cast<UINT>(-1);

const RAWINPUT* rawInputOf(HRAWINPUT handle)
{
    const UINT_PTR serial = reinterpret_cast<UINT_PTR>(handle);
    const RawInputSlot& slot = inputState().rawInputs[serial % rawInputSlotCount];
    // The handle is the record's serial, and a slot is reused 64 inputs later: serial 70 takes
    // slot 6, after which handle 6 finds serial 70 there and yields null. Zero is refused first,
    // since an unused slot also holds serial 0.
    return serial && slot.serial == serial ? &slot.record : nullptr;
}

bool isMouse(const RAWINPUTDEVICE& device)
{
    return device.usUsagePage == HID_USAGE_PAGE_GENERIC && device.usUsage == HID_USAGE_GENERIC_MOUSE;
}

}  // namespace
}  // namespace platform::model

using namespace platform::model;

BOOL WINAPI RegisterRawInputDevices(PCRAWINPUTDEVICE devices, UINT count, UINT size)
{
    if (refused(StandIn::RegisterRawInputDevices))
        return FALSE;
    if (!devices || !count || size != sizeof(RAWINPUTDEVICE))
        return FALSE;
    InputState& model = inputState();
    for (UINT index = 0; index < count; ++index) {
        const RAWINPUTDEVICE& device = devices[index];
        if (!isMouse(device))
            continue;
        // Clearing the flag is enough: rawMouseMotion tests it before it reads the device kept in
        // rawMouse.
        if (device.dwFlags & RIDEV_REMOVE) {
            model.rawMouseRegistered = false;
            continue;
        }
        if (device.hwndTarget && !findWindow(device.hwndTarget))
            return FALSE;
        // The driver is asked before the model changes, so a refusal keeps the earlier
        // registration; entries already handled in this call stay applied.
        if (!platform::windowDriver().registerRawMouse(device.hwndTarget))
            return FALSE;
        model.rawMouseRegistered = true;
        model.rawMouse = device;
    }
    return TRUE;
}

UINT WINAPI GetRawInputData(HRAWINPUT rawInput, UINT command, LPVOID data, PUINT size, UINT headerSize)
{
    if (refused(StandIn::GetRawInputData))
        return rawInputError;
    const RAWINPUT* record = rawInputOf(rawInput);
    if (!record || !size || headerSize != sizeof(RAWINPUTHEADER))
        return rawInputError;
    UINT needed = 0;
    if (command == RID_INPUT)
        needed = record->header.dwSize;
    else if (command == RID_HEADER)
        needed = sizeof(RAWINPUTHEADER);
    else
        return rawInputError;
    // A null buffer asks only for the size, and success is then 0, not a byte count.
    if (!data) {
        *size = needed;
        return 0;
    }
    if (*size < needed) {
        *size = needed;
        return rawInputError;
    }
    // The header is the first member of RAWINPUT, so one copy from its start serves both commands.
    std::memcpy(data, record, needed);
    return needed;
}

int WINAPI ShowCursor(BOOL show)
{
    if (refused(StandIn::ShowCursor))
        return 0;
    int& count = inputState().cursorDisplayCount;
    const bool wasShown = count >= 0;
    count += show ? 1 : -1;
    // The driver hears only of a crossing between 0 and -1: two hides from 0 reach -2 with one
    // call, and the second of two shows makes the cursor visible again.
    if (wasShown != (count >= 0))
        platform::windowDriver().setCursorVisible(count >= 0);
    return count;
}
