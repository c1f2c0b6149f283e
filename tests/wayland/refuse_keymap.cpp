// A preload under which xkbcommon compiles no keymap from text: what a program meets where its
// compositor's keymap does not compile. Keymaps from layout names still compile.
#include <xkbcommon/xkbcommon.h>

extern "C" xkb_keymap* xkb_keymap_new_from_string(xkb_context*, const char*, xkb_keymap_format,
                                                  xkb_keymap_compile_flags)
{
    return nullptr;
}
