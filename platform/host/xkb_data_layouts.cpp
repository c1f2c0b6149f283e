// Layouts by name, compiled from xkb-data's rules at run time.
#include "platform/host/keyboard_layout.h"

#include <xkbcommon/xkbcommon.h>

namespace platform::host {

// Compiles a keymap from the evdev rules for a pc105 keyboard and has fromKeymap copy it into a
// table, so no xkb object outlives the call.
std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromNames(const std::string& layout, const std::string& variant,
                                                                const std::string& options)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), options.c_str()};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    // Names that do not compile give a null keymap, which fromKeymap answers with null.
    auto compiled = fromKeymap(keymap);
    if (keymap)
        xkb_keymap_unref(keymap);
    return compiled;
}

}  // namespace platform::host
