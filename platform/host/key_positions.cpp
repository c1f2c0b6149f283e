// The PC keyboard's positions: evdev key codes (linux/input-event-codes.h numbering), scan codes
// of set 1 with the E0 prefix as the extended flag, and the virtual keys of the US layout.
#include "platform/host/key_positions.h"

#include <algorithm>
#include <iterator>

namespace platform::host {
namespace {

// Names for the table's fifth column. Rows marked layout are the letter, digit and VK_OEM keys;
// the others, Space, Enter and the keypad included, are fixed. The last column is a second virtual
// key, nonzero only on the keypad's digit and decimal rows: evdev code 71 carries VK_HOME and
// VK_NUMPAD7.
constexpr bool layout = true, fixed = false;
// Names for the third column, which tells apart keys that share a scan code: 0x1C is the main
// Enter when plain (evdev 28) and the keypad's when ext (evdev 96). No two rows may have the same
// scan code and flag, or the later one could not be reached by scan code.
constexpr bool ext = true, plain = false;

// Sorted by evdev code.
constexpr KeyPosition positions[] = {
    {1, 0x01, plain, VK_ESCAPE, fixed, 0},
    {2, 0x02, plain, '1', layout, 0},
    {3, 0x03, plain, '2', layout, 0},
    {4, 0x04, plain, '3', layout, 0},
    {5, 0x05, plain, '4', layout, 0},
    {6, 0x06, plain, '5', layout, 0},
    {7, 0x07, plain, '6', layout, 0},
    {8, 0x08, plain, '7', layout, 0},
    {9, 0x09, plain, '8', layout, 0},
    {10, 0x0A, plain, '9', layout, 0},
    {11, 0x0B, plain, '0', layout, 0},
    {12, 0x0C, plain, VK_OEM_MINUS, layout, 0},
    {13, 0x0D, plain, VK_OEM_PLUS, layout, 0},
    {14, 0x0E, plain, VK_BACK, fixed, 0},
    {15, 0x0F, plain, VK_TAB, fixed, 0},
    {16, 0x10, plain, 'Q', layout, 0},
    {17, 0x11, plain, 'W', layout, 0},
    {18, 0x12, plain, 'E', layout, 0},
    {19, 0x13, plain, 'R', layout, 0},
    {20, 0x14, plain, 'T', layout, 0},
    {21, 0x15, plain, 'Y', layout, 0},
    {22, 0x16, plain, 'U', layout, 0},
    {23, 0x17, plain, 'I', layout, 0},
    {24, 0x18, plain, 'O', layout, 0},
    {25, 0x19, plain, 'P', layout, 0},
    {26, 0x1A, plain, VK_OEM_4, layout, 0},
    {27, 0x1B, plain, VK_OEM_6, layout, 0},
    {28, 0x1C, plain, VK_RETURN, fixed, 0},
    {29, 0x1D, plain, VK_LCONTROL, fixed, 0},
    {30, 0x1E, plain, 'A', layout, 0},
    {31, 0x1F, plain, 'S', layout, 0},
    {32, 0x20, plain, 'D', layout, 0},
    {33, 0x21, plain, 'F', layout, 0},
    {34, 0x22, plain, 'G', layout, 0},
    {35, 0x23, plain, 'H', layout, 0},
    {36, 0x24, plain, 'J', layout, 0},
    {37, 0x25, plain, 'K', layout, 0},
    {38, 0x26, plain, 'L', layout, 0},
    {39, 0x27, plain, VK_OEM_1, layout, 0},
    {40, 0x28, plain, VK_OEM_7, layout, 0},
    {41, 0x29, plain, VK_OEM_3, layout, 0},
    {42, 0x2A, plain, VK_LSHIFT, fixed, 0},
    {43, 0x2B, plain, VK_OEM_5, layout, 0},
    {44, 0x2C, plain, 'Z', layout, 0},
    {45, 0x2D, plain, 'X', layout, 0},
    {46, 0x2E, plain, 'C', layout, 0},
    {47, 0x2F, plain, 'V', layout, 0},
    {48, 0x30, plain, 'B', layout, 0},
    {49, 0x31, plain, 'N', layout, 0},
    {50, 0x32, plain, 'M', layout, 0},
    {51, 0x33, plain, VK_OEM_COMMA, layout, 0},
    {52, 0x34, plain, VK_OEM_PERIOD, layout, 0},
    {53, 0x35, plain, VK_OEM_2, layout, 0},
    {54, 0x36, plain, VK_RSHIFT, fixed, 0},
    {55, 0x37, plain, VK_MULTIPLY, fixed, 0},
    {56, 0x38, plain, VK_LMENU, fixed, 0},
    {57, 0x39, plain, VK_SPACE, fixed, 0},
    {58, 0x3A, plain, VK_CAPITAL, fixed, 0},
    {59, 0x3B, plain, VK_F1, fixed, 0},
    {60, 0x3C, plain, VK_F2, fixed, 0},
    {61, 0x3D, plain, VK_F3, fixed, 0},
    {62, 0x3E, plain, VK_F4, fixed, 0},
    {63, 0x3F, plain, VK_F5, fixed, 0},
    {64, 0x40, plain, VK_F6, fixed, 0},
    {65, 0x41, plain, VK_F7, fixed, 0},
    {66, 0x42, plain, VK_F8, fixed, 0},
    {67, 0x43, plain, VK_F9, fixed, 0},
    {68, 0x44, plain, VK_F10, fixed, 0},
    // NOTE: Num Lock shares scan code 0x45 with Pause and is the extended one of the two.
    {69, 0x45, ext, VK_NUMLOCK, fixed, 0},
    {70, 0x46, plain, VK_SCROLL, fixed, 0},
    {71, 0x47, plain, VK_HOME, fixed, VK_NUMPAD7},
    {72, 0x48, plain, VK_UP, fixed, VK_NUMPAD8},
    {73, 0x49, plain, VK_PRIOR, fixed, VK_NUMPAD9},
    {74, 0x4A, plain, VK_SUBTRACT, fixed, 0},
    {75, 0x4B, plain, VK_LEFT, fixed, VK_NUMPAD4},
    {76, 0x4C, plain, VK_CLEAR, fixed, VK_NUMPAD5},
    {77, 0x4D, plain, VK_RIGHT, fixed, VK_NUMPAD6},
    {78, 0x4E, plain, VK_ADD, fixed, 0},
    {79, 0x4F, plain, VK_END, fixed, VK_NUMPAD1},
    {80, 0x50, plain, VK_DOWN, fixed, VK_NUMPAD2},
    {81, 0x51, plain, VK_NEXT, fixed, VK_NUMPAD3},
    {82, 0x52, plain, VK_INSERT, fixed, VK_NUMPAD0},
    {83, 0x53, plain, VK_DELETE, fixed, VK_DECIMAL},
    {86, 0x56, plain, VK_OEM_102, layout, 0},
    {87, 0x57, plain, VK_F11, fixed, 0},
    {88, 0x58, plain, VK_F12, fixed, 0},
    {96, 0x1C, ext, VK_RETURN, fixed, 0},
    {97, 0x1D, ext, VK_RCONTROL, fixed, 0},
    {98, 0x35, ext, VK_DIVIDE, fixed, 0},
    {99, 0x37, ext, VK_SNAPSHOT, fixed, 0},
    {100, 0x38, ext, VK_RMENU, fixed, 0},
    {102, 0x47, ext, VK_HOME, fixed, 0},
    {103, 0x48, ext, VK_UP, fixed, 0},
    {104, 0x49, ext, VK_PRIOR, fixed, 0},
    {105, 0x4B, ext, VK_LEFT, fixed, 0},
    {106, 0x4D, ext, VK_RIGHT, fixed, 0},
    {107, 0x4F, ext, VK_END, fixed, 0},
    {108, 0x50, ext, VK_DOWN, fixed, 0},
    {109, 0x51, ext, VK_NEXT, fixed, 0},
    {110, 0x52, ext, VK_INSERT, fixed, 0},
    {111, 0x53, ext, VK_DELETE, fixed, 0},
    {113, 0x20, ext, VK_VOLUME_MUTE, fixed, 0},
    {114, 0x2E, ext, VK_VOLUME_DOWN, fixed, 0},
    {115, 0x30, ext, VK_VOLUME_UP, fixed, 0},
    {119, 0x45, plain, VK_PAUSE, fixed, 0},
    {125, 0x5B, ext, VK_LWIN, fixed, 0},
    {126, 0x5C, ext, VK_RWIN, fixed, 0},
    {127, 0x5D, ext, VK_APPS, fixed, 0},
    {163, 0x19, ext, VK_MEDIA_NEXT_TRACK, fixed, 0},
    {164, 0x22, ext, VK_MEDIA_PLAY_PAUSE, fixed, 0},
    {165, 0x10, ext, VK_MEDIA_PREV_TRACK, fixed, 0},
    {166, 0x24, ext, VK_MEDIA_STOP, fixed, 0},
};

// Runs at compile time over neighbouring rows. Codes must rise strictly, so a duplicate fails just
// as a misplaced row does, while gaps are fine: 83 followed by 86 passes.
constexpr bool sortedByCode()
{
    // Starts at 1 because each row is compared with the one before it.
    for (std::size_t index = 1; index < std::size(positions); ++index)
        if (positions[index - 1].evdevCode >= positions[index].evdevCode)
            return false;
    return true;
}
// The binary search in keyPositionOf depends on this order; a row added out of place would make
// some codes seem absent, so it stops the build instead. The check covers evdev codes only, not
// repeated pairs of scan code and flag.
static_assert(sortedByCode(), "the positions are sorted by evdev code");

}  // namespace

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// for a code that has no row.
const KeyPosition* keyPositionOf(std::uint16_t evdevCode)
{
    // lower_bound gives the first row whose code is not below the one sought, which need not be an
    // exact match: 84 has no row and lands on the row of 86.
    const auto found =
        std::lower_bound(std::begin(positions), std::end(positions), evdevCode,
                         [](const KeyPosition& position, std::uint16_t code) { return position.evdevCode < code; });
    // The end test must come first: a code above 166 yields the end of the table, which must not
    // be dereferenced. The equality test then turns a near miss, such as 84 landing on 86, into
    // null.
    return found != std::end(positions) && found->evdevCode == evdevCode ? found : nullptr;
}

// The scan code comes without its E0 prefix, which is passed as the flag. Both must match: 0x45 is
// Num Lock when extended and Pause when not.
const KeyPosition* keyPositionAt(BYTE scanCode, bool extended)
{
    // A linear scan, since the rows are ordered by evdev code and their scan codes jump about:
    // evdev 111 has 0x53 and the next row, 113, has 0x20.
    for (const KeyPosition& position : positions)
        if (position.scanCode == scanCode && position.extended == extended)
            return &position;
    // Also reached when the scan code exists only with the other flag: 0x2A is the left Shift when
    // plain, but has no extended row. Callers must be ready for null.
    return nullptr;
}

}  // namespace platform::host
