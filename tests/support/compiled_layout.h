// A keyboard layout of xkb-data by name, compiled once for the tests that read it.
#pragma once

#include "platform/host/keyboard_layout.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

inline const platform::host::KeyboardLayout& compiledLayout(const std::string& name)
{
    static std::map<std::string, std::shared_ptr<const platform::host::KeyboardLayout>> compiled;
    auto& entry = compiled[name];
    if (!entry)
        entry = platform::host::KeyboardLayout::fromNames(name);
    if (!entry)
        throw std::runtime_error("xkb cannot compile the layout " + name);
    return *entry;
}
