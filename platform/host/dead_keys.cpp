// What a dead key's accent and the next character compose to: the accented letters of the
// platform's Latin layouts, and the accent itself before a space.
#include "platform/host/keyboard_layout.h"

#include <string_view>

namespace platform::host {
namespace {

struct Accent {
    char32_t accent;
    std::u32string_view bases;
    std::u32string_view composed;  // composed[i] is bases[i] under the accent
};

constexpr Accent accents[] = {
    {U'`', U"aeiouAEIOU", U"àèìòùÀÈÌÒÙ"},
    {U'\u00B4', U"aeiouyAEIOUY", U"áéíóúýÁÉÍÓÚÝ"},
    {U'^', U"aeiouAEIOU", U"âêîôûÂÊÎÔÛ"},
    {U'~', U"anoANO", U"ãñõÃÑÕ"},
    {U'\u00A8', U"aeiouyAEIOUY", U"äëïöüÿÄËÏÖÜŸ"},
    {U'\u00B8', U"cC", U"çÇ"},
    {U'\u00B0', U"aA", U"åÅ"},
    {U'\u02C7', U"szSZ", U"šžŠŽ"},
};

}  // namespace

char32_t composeDeadKey(char32_t accent, char32_t next)
{
    for (const Accent& entry : accents) {
        if (entry.accent != accent)
            continue;
        if (next == U' ')
            return accent;
        const std::size_t at = entry.bases.find(next);
        return at == std::u32string_view::npos ? 0 : entry.composed[at];
    }
    return next == U' ' ? accent : 0;
}

}  // namespace platform::host
