// The association list's lines: three columns that stay put in a fixed
// font whatever the extension, type and application hold.
#include "dialogs/association_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LineCase {
    const char* name;
    const char* extension;
    char type;
    const char* application;
    const char* line;
};

// The rows pin each column's rule. An extension is padded to eight characters but not cut at nine,
// and an empty one reads "[none]". The type's name is padded or cut to fourteen, so "Text File"
// gains five blanks. An application of up to fifteen characters is shown whole; a longer one
// becomes three dots and its last eleven characters, so "/usr/bin/ristret", sixteen long, ends as
// "...bin/ristret".
const LineCase kLines[] = {
    {"BuiltInText", "TXT", '0', "notepad.exe", "TXT      / Text File      / notepad.exe"},
    {"TelnetWithoutExtensionAndALongCommand", "", '8', "wtnvt.exe -t vt100 %1",
     "[none]   / Telnet Session / ...-t vt100 %1"},
    {"NoApplication", "HQX", '4', "", "HQX      / Macintosh BINH / [none specified]"},
    {"EightCharacterExtensionHasNoPadding", "ABCDEFGH", '9', "od",
     "ABCDEFGH / Straight Binar / od"},
    {"NineCharacterExtensionHasNoPadding", "ABCDEFGHI", 'g', "eog",
     "ABCDEFGHI / Binary GIF (pi / eog"},
    {"FifteenCharacterApplicationIsWhole", "GIF", 'I', "/usr/bin/gthumb",
     "GIF      / Binary Image ( / /usr/bin/gthumb"},
    {"SixteenCharacterApplicationShowsItsTail", "GIF", 'I', "/usr/bin/ristret",
     "GIF      / Binary Image ( / ...bin/ristret"},
    {"TypeInNoRowLeavesTheColumnEmpty", "DAT", 'x', "xdg-open", "DAT      /  / xdg-open"},
    {"UnsupportedTypeRow", "", ' ', "", "[none]   / Unsupported ty / [none specified]"},
};

class AssociationLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(AssociationLineTest, ShowsTheThreeColumns) {
    const LineCase& c = GetParam();
    Association association;
    association.extension = c.extension;
    association.type = c.type;
    association.application = c.application;
    EXPECT_EQ(AssociationLine(association), c.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, AssociationLineTest, testing::ValuesIn(kLines),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             // GoogleTest makes this part of the test's name, so each row's name
                             // must be unique and hold no blanks or punctuation.
                             return std::string(info.param.name);
                         });

// A nine-character extension and no application make the longest line.
TEST(AssociationLineLengthTest, NoLineIsLongerThanFortyFiveCharacters) {
    Association association;
    association.extension = std::string(9, 'E');
    association.type = '8';
    // Nine for the extension, three for a separator, fourteen for the type, three more and sixteen
    // for "[none specified]" make 45.
    EXPECT_EQ(AssociationLine(association).size(), 45u);
    association.application = std::string(255, 'a');
    // The long application shrinks to 3 + 11 = 14 characters, two fewer than "[none specified]",
    // hence 43.
    EXPECT_EQ(AssociationLine(association).size(), 43u);
}

}  // namespace
