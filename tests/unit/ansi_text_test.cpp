// The program's ANSI text (Windows-1252) as the UTF-8 that window titles and the message box take.
#include "platform/host/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AnsiCase {
    std::string ansi;
    std::string utf8;
};

class AnsiText : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiText, BecomesTheSameCharactersInUtf8)
{
    EXPECT_EQ(platform::host::utf8FromAnsi(GetParam().ansi), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Characters, AnsiText,
                         ::testing::Values(AnsiCase{"Lumarel", "Lumarel"},
                                           AnsiCase{"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},      // the code page's own
                                           AnsiCase{"\x81\x8D", "\xEF\xBF\xBD\xEF\xBF\xBD"},    // its holes
                                           AnsiCase{"caf\xE9 \xFF", "caf\xC3\xA9 \xC3\xBF"}));  // Latin-1

}  // namespace
