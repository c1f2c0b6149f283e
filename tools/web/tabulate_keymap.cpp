// Writes a keymap's key table for the browser build: tabulate_keymap KEYMAP.xkb OUT.keys, the
// keymap as xkb text that includes nothing. Run under Node when the page is built, with the same
// xkbcommon and the same tabulation as the desktop drivers.
#include "platform/host/keyboard_layout.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <string>

namespace {

bool readFile(const char* path, std::string& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char block[4096];
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, read);
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tabulate_keymap KEYMAP.xkb OUT.keys\n");
        return 2;
    }
    std::string text;
    if (!readFile(argv[1], text)) {
        std::fprintf(stderr, "tabulate_keymap: cannot read %s\n", argv[1]);
        return 1;
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_keymap* keymap = context ? xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                              XKB_KEYMAP_COMPILE_NO_FLAGS)
                                 : nullptr;
    const auto layout = platform::host::KeyboardLayout::fromKeymap(keymap);
    if (keymap)
        xkb_keymap_unref(keymap);
    if (context)
        xkb_context_unref(context);
    if (!layout) {
        std::fprintf(stderr, "tabulate_keymap: xkb cannot compile %s\n", argv[1]);
        return 1;
    }
    const std::string bytes = platform::host::keyTableBytes(layout->table());
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "tabulate_keymap: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
