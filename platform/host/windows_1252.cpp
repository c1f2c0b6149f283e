// Characters in Windows-1252: Latin-1 where it agrees, and the printable characters that the
// code page puts in 0x80..0x9F instead of control codes.
#include "platform/host/keyboard_layout.h"

namespace platform::host {

int toWindows1252(char32_t character)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    for (int index = 0; index < 32; ++index)
        if (high[index] == character)
            return 0x80 + index;
    return -1;
}

}  // namespace platform::host
