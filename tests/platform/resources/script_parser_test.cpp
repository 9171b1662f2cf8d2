/*
 * Checks ParseScript, which turns resource script text into a list of entries and a list of
 * strings. Single cases parse valid text and compare the fields, including where a block's raw
 * body lies in the text. A table of broken scripts then checks that parsing fails with the right
 * line and a telling part of the message. Many checks index the result directly, so the parse must
 * be asserted first.
 */
#include "platform/resources/script_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace win::res {
namespace {

// One script with a comment, a blank line, image statements, a string table, a nested block and a
// plain file statement, so that line counting and offsets are tested across all of them.
TEST(ScriptParser, ReadsEveryKindOfStatement) {
    const std::string text =
        "# comment\n"
        "ICON 200 icons/back.xpm\n"
        "CURSOR Busy \"cursors/busy 0.xpm\"\n"
        "\n"
        "STRINGTABLE\n"
        "  16 \"Bookmark\\tadded\"\n"
        "  17, \"a\" \"b\"\n"
        "END\n"
        "MENU 505\n"
        "  POPUP \"&File\"\n"
        "    MENUITEM \"&Open\", 306\n"
        "  END\n"
        "END\n"
        "HELP 1 help.txt\n";
    Script s;
    ScriptError e;
    ASSERT_TRUE(ParseScript(text, &s, &e)) << e.line << ": " << e.message;
    // ICON, CURSOR, MENU and HELP make four entries; the string table adds none, as its contents
    // go to the separate strings list.
    ASSERT_EQ(s.entries.size(), 4u);
    EXPECT_EQ(s.entries[0].type, "ICON");
    EXPECT_EQ(s.entries[0].id, 200);
    EXPECT_EQ(s.entries[0].path, "icons/back.xpm");
    EXPECT_EQ(s.entries[1].name, "Busy");
    // An entry known by name carries -1 as its id, which lies outside the valid range of 0 to
    // 65535.
    EXPECT_EQ(s.entries[1].id, -1);
    EXPECT_EQ(s.entries[1].path, "cursors/busy 0.xpm");
    const ScriptEntry& menu = s.entries[2];
    EXPECT_EQ(menu.type, "MENU");
    EXPECT_EQ(menu.line, 9);
    EXPECT_EQ(menu.bodyLine, 10);
    // The body is the untouched source between the MENU line and its own END. The inner END
    // belongs to POPUP, so it stays in the body and does not close the menu.
    EXPECT_EQ(text.substr(menu.bodyOffset, menu.bodyLength),
              "  POPUP \"&File\"\n    MENUITEM \"&Open\", 306\n  END\n");
    EXPECT_EQ(s.entries[3].path, "help.txt");
    ASSERT_EQ(s.strings.size(), 2u);
    EXPECT_EQ(s.strings[0].text, "Bookmark\tadded");
    EXPECT_EQ(s.strings[1].id, 17);
    EXPECT_EQ(s.strings[1].text, "ab");
}

TEST(ScriptParser, EscapesGiveAnsiBytes) {
    Script s;
    // After the C++ compiler has taken its share of the backslashes, the parser sees two hex
    // escapes, octal 101 (65, the letter A), an escaped backslash and an escaped quote. The null
    // error pointer shows that callers may leave it out.
    ASSERT_TRUE(ParseScript("STRINGTABLE\n 1 \"\\xDF\\x99\\101\\\\\\\"\"\nEND\n", &s, nullptr));
    // The literal is split because a C++ hex escape takes every hex digit that follows, so the A
    // would otherwise become part of \x99.
    EXPECT_EQ(s.strings[0].text,
              "\xDF\x99"
              "A\\\"");
}

TEST(ScriptParser, ByteOrderMarkIsSkipped) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(ParseScript("\xEF\xBB\xBFICON 1 a.xpm\n", &s, &e)) << e.message;
    EXPECT_EQ(s.entries[0].type, "ICON");
}

TEST(ScriptParser, EmptyBlockAndCrLfLines) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(ParseScript("DIALOG 7\r\nEND\r\nICON 1 a.xpm\r\n", &s, &e)) << e.message;
    // END directly after the opening line gives a body of length zero, not an error. The carriage
    // returns must not count as body text or end up in the path below.
    EXPECT_EQ(s.entries[0].bodyLength, 0u);
    EXPECT_EQ(s.entries[1].path, "a.xpm");
}

// One row of the failure table. The name becomes part of the test's name, so it must be unique and
// may hold only letters, digits and underscores.
struct BadScript {
    const char* name;
    const char* text;
    // Line expected in the error, counted from 1. For a block that is not closed it is the line
    // that opens the block, not the end of the text.
    int line;
    const char* message;  // a part of the message
};

class InvalidScripts : public testing::TestWithParam<BadScript> {};

TEST_P(InvalidScripts, FailWithTheLineAndAReason) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(ParseScript(GetParam().text, &s, &e));
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidScripts,
    testing::Values(
        BadScript{"UnknownStatement", "ICON 1 a.xpm\nicon 2 b.xpm\n", 2, "resource type"},
        BadScript{"ImageWithoutFile", "\nBITMAP 100\n", 2, "needs a file"},
        BadScript{"MissingId", "CURSOR\n", 1, "needs an id"},
        BadScript{"IdTooLarge", "ICON 70000 a.xpm\n", 1, "0 to 65535"},
        BadScript{"BadName", "ICON a-b a.xpm\n", 1, "not a resource id"},
        BadScript{"Duplicate", "ICON 1 a.xpm\nICON 1 b.xpm\n", 2, "duplicate ICON 1"},
        BadScript{"DuplicateName", "MENU Main\nEND\nMENU Main\nEND\n", 3, "duplicate MENU Main"},
        BadScript{"TooManyWords", "ICON 1 a.xpm b.xpm\n", 1, "unexpected"},
        BadScript{"StrayEnd", "END\n", 1, "END without"},
        BadScript{"UnclosedBlock", "MENU 1\n  POPUP \"x\"\n  END\n", 1, "without its END"},
        BadScript{"UnclosedStrings", "ICON 1 a.xpm\nSTRINGTABLE\n 1 \"a\"\n", 2, "without its END"},
        BadScript{"StringWithoutText", "STRINGTABLE\n 5\nEND\n", 2, "has no text"},
        BadScript{"StringWithoutId", "STRINGTABLE\n \"x\"\nEND\n", 2, "string id"},
        BadScript{"UnterminatedString", "STRINGTABLE\n 5 \"abc\nEND\n", 2, "unterminated"},
        BadScript{"NulEscape", "STRINGTABLE\n 5 \"a\\x00\"\nEND\n", 2, "NUL"},
        BadScript{"UnknownEscape", "STRINGTABLE\n 5 \"\\q\"\nEND\n", 2, "unknown escape"},
        BadScript{"DuplicateString", "STRINGTABLE\n 5 \"a\"\n 5 \"b\"\nEND\n", 3,
                  "duplicate string"},
        BadScript{"TextAfterString", "STRINGTABLE\n 5 \"a\" b\nEND\n", 2, "quoted"}),
    [](const testing::TestParamInfo<BadScript>& info) { return info.param.name; });

}  // namespace
}  // namespace win::res
