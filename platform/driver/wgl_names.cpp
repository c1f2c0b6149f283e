// The driver's WGL extension string out of its host's extension list.
#include "platform/driver/wgl_names.h"

#include <cstring>

namespace platform::wgl {

bool listHas(const char* list, const char* name)
{
    const std::size_t length = std::strlen(name);
    // An empty name must stop here: strstr would match it in place and the loop would advance by
    // zero.
    if (!list || length == 0)
        return false;
    for (const char* at = list; (at = std::strstr(at, name)); at += length) {
        // The test for the list's start comes first, so at[-1] never reads before the string.
        // Looking for WGL_A in "WGL_AB WGL_A" rejects the first hit, followed by B, and accepts
        // the second.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

std::string extensionString(const ExtensionTwin* twins, std::size_t count, const char* hostList)
{
    std::string names;
    for (std::size_t index = 0; index < count; ++index) {
        if (twins[index].host && !listHas(hostList, twins[index].host))
            continue;
        if (!names.empty())
            names += ' ';
        names += twins[index].wgl;
    }
    return names;
}

}  // namespace platform::wgl
