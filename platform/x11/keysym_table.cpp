// The keysyms of a standard keyboard and their virtual-key codes: letters and digits by
// range, everything else from one table. Keysyms are those of the key's unshifted level.
#include "keysym_table.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

namespace platform::x11 {
namespace {

// Turns a keysym into a virtual-key code by arithmetic for letters and digits and by binary search
// in a sorted table for the rest. The search relies on strictly ascending keysyms, which a
// compile-time check enforces. Several keysyms may share one virtual key, as Return and keypad
// Enter do, so the mapping cannot be inverted.
struct KeyName {
    KeySym keysym;
    UINT virtualKey;
};

// Sorted by keysym for the binary search.
constexpr KeyName keys[] = {
    {XK_space, VK_SPACE},
    {XK_apostrophe, VK_OEM_7},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_grave, VK_OEM_3},
    {XK_ISO_Level3_Shift, VK_RMENU},  // AltGr on many layouts
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Escape, VK_ESCAPE},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Select, VK_SELECT},
    {XK_Print, VK_SNAPSHOT},
    {XK_Execute, VK_EXECUTE},
    {XK_Insert, VK_INSERT},
    {XK_Menu, VK_APPS},
    {XK_Cancel, VK_CANCEL},
    {XK_Help, VK_HELP},
    {XK_Break, VK_CANCEL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_KP_0, VK_NUMPAD0},
    {XK_KP_1, VK_NUMPAD1},
    {XK_KP_2, VK_NUMPAD2},
    {XK_KP_3, VK_NUMPAD3},
    {XK_KP_4, VK_NUMPAD4},
    {XK_KP_5, VK_NUMPAD5},
    {XK_KP_6, VK_NUMPAD6},
    {XK_KP_7, VK_NUMPAD7},
    {XK_KP_8, VK_NUMPAD8},
    {XK_KP_9, VK_NUMPAD9},
    {XK_F1, VK_F1},
    {XK_F2, VK_F2},
    {XK_F3, VK_F3},
    {XK_F4, VK_F4},
    {XK_F5, VK_F5},
    {XK_F6, VK_F6},
    {XK_F7, VK_F7},
    {XK_F8, VK_F8},
    {XK_F9, VK_F9},
    {XK_F10, VK_F10},
    {XK_F11, VK_F11},
    {XK_F12, VK_F12},
    {XK_Shift_L, VK_LSHIFT},
    {XK_Shift_R, VK_RSHIFT},
    {XK_Control_L, VK_LCONTROL},
    {XK_Control_R, VK_RCONTROL},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Meta_L, VK_LMENU},
    {XK_Meta_R, VK_RMENU},
    {XK_Alt_L, VK_LMENU},
    {XK_Alt_R, VK_RMENU},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Delete, VK_DELETE},
};

// Equal neighbours fail as well, so a keysym entered twice is caught like a misplaced one. The
// order is that of the numeric values, not of the names: XK_Delete (0xffff) therefore stands last,
// far from XK_Insert.
constexpr bool sortedByKeysym()
{
    for (std::size_t index = 1; index < std::size(keys); ++index)
        if (keys[index - 1].keysym >= keys[index].keysym)
            return false;
    return true;
}

}  // namespace

UINT virtualKeyOf(KeySym keysym)
{
    // Letter keys have their uppercase ASCII codes as virtual keys, so both cases end at the same
    // key: XK_c gives 'A' + 2 = 'C'.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<UINT>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<UINT>('A' + (keysym - XK_A));
    // Main-row digits only; keypad digits are other keysyms and come from the table as VK_NUMPAD0
    // to VK_NUMPAD9.
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<UINT>('0' + (keysym - XK_0));
    // An entry out of order stops the build here; otherwise the search could silently miss keys.
    static_assert(sortedByKeysym(), "the key table is sorted by keysym");
    const auto found = std::lower_bound(std::begin(keys), std::end(keys), keysym,
                                        [](const KeyName& key, KeySym wanted) { return key.keysym < wanted; });
    // The search yields the first entry not below the keysym, which may be the end or a different
    // key, so both are ruled out. XK_F13, for one, lands on XK_Shift_L and gives 0.
    return found != std::end(keys) && found->keysym == keysym ? found->virtualKey : 0;
}

}  // namespace platform::x11
