// Layouts by name where the host has no xkb-data: the tables that the build wrote from
// xkb-data's layouts, as files "/keymaps/LAYOUT.keys" that the program carries.
#include "platform/host/keyboard_layout.h"

#include <cstdio>

namespace platform::host {

std::shared_ptr<const KeyboardLayout> KeyboardLayout::fromNames(const std::string& layout, const std::string& variant,
                                                                const std::string& options)
{
    if (!variant.empty() || !options.empty() || layout.find_first_of("/.") != std::string::npos)
        return nullptr;
    std::string bytes;
    if (std::FILE* file = std::fopen(("/keymaps/" + layout + ".keys").c_str(), "rb")) {
        char block[4096];
        for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
            bytes.append(block, read);
        std::fclose(file);
    }
    std::optional<KeyTable> table = readKeyTable(bytes);
    return table ? fromTable(std::move(*table)) : nullptr;
}

}  // namespace platform::host
