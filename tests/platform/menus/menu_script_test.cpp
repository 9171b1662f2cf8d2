// The MENU block grammar: a well-formed bar builds, every malformed line is
// refused with its line number and nothing left behind.
#include "platform/menus/menu_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/menus/menus.h"

namespace win::menus {
namespace {

// The three pop-up bodies differ on purpose: File goes straight from its title to its entries,
// Help opens with BEGIN, and More uses braces. Recent has no entries at all, which the grammar
// accepts.
TEST(MenuScript, BuildsPopupsEntriesAndOptions) {
    ScriptError error;
    HMENU bar = BuildMenuFromScript(R"(
POPUP "&File"
    MENUITEM "&Open\tEnter", 306
    MENUITEM SEPARATOR
    MENUITEM "E&xit", 0x130, GRAYED
END
// the help pop-up sits at the right of the bar
POPUP "&Help", MF_HELP
BEGIN
    MENUITEM "Say ""hi""", 400, CHECKED | INACTIVE
    POPUP "&More"
    {
        MENUITEM "\xE9t\xE9", 401, MF_GRAYED
    }
END
POPUP "&Recent", GRAYED
END
)",
                                    &error);
    ASSERT_NE(bar, nullptr) << error.line << ": " << error.message;
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    char text[32];
    GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Open\tEnter");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // The script writes this id in hex and the others in decimal, so both number forms are
    // covered.
    EXPECT_EQ(GetMenuItemID(file, 2), 0x130u);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_GRAYED);

    // For an entry that opens a pop-up, GetMenuState keeps the flags in the low byte and the
    // pop-up's entry count in the high byte. Without the mask, Help's two entries would spoil the
    // comparison.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & 0xFF, MF_POPUP);
    HMENU help = GetSubMenu(bar, 1);
    GetMenuString(help, 400, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Say \"hi\"");
    // INACTIVE becomes MF_DISABLED, not MF_GRAYED, and options joined with a bar add up.
    EXPECT_EQ(GetMenuState(help, 400, MF_BYCOMMAND), MF_CHECKED | MF_DISABLED);
    // Id 401 sits two levels down, in More inside Help, so a lookup by command from the bar has to
    // descend through the pop-ups.
    GetMenuString(bar, 401, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "\xE9t\xE9");
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION) & 0xFF, MF_POPUP | MF_GRAYED);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 2)), 0);
    // No window holds this bar, so the test must destroy it; its pop-ups go with it.
    DestroyMenu(bar);
}

TEST(MenuScript, AcceptsABodyInItsOwnBeginEnd) {
    ScriptError error;
    // The outer BEGIN and END only wrap the body and add no level: the bar holds the one pop-up A.
    HMENU bar = BuildMenuFromScript("BEGIN\n POPUP \"&A\"\n BEGIN\n MENUITEM \"x\", 1\n END\nEND\n",
                                    &error);
    ASSERT_NE(bar, nullptr) << error.message;
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    DestroyMenu(bar);
}

struct BadScript {
    const char* script;
    int line;
    const char* message;
};

// Names the case in test listings by the error it expects, in letters and digits.
void PrintTo(const BadScript& bad, std::ostream* os) {
    // "bad \x escape" comes out as "bad__x_escape". The cast matters because isalnum is undefined
    // for a negative char.
    for (const char* c = bad.message; *c; ++c)
        *os << (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
}

class MenuScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(MenuScriptErrors, RefusesWithTheLine) {
    ScriptError error;
    EXPECT_EQ(BuildMenuFromScript(GetParam().script, &error), nullptr);
    EXPECT_EQ(error.line, GetParam().line);
    // The table holds only a fragment, so the full message may say more around it.
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, MenuScriptErrors,
    ::testing::Values(
        BadScript{"POPUP \"&File\"\n  MENUITEM \"Open\", 306\n", 2, "POPUP without END"},
        BadScript{"MENUITEM \"Open\", 306\nEND\n", 2, "END without POPUP"},
        BadScript{"POPUP \"a\"\nMENUITEM \"Open\" 306\nEND\n", 2, "expected MENUITEM"},
        BadScript{"POPUP \"a\"\nMENUITEM \"Open\", 70000\nEND\n", 2, "bad command id"},
        BadScript{"POPUP \"a\"\nMENUITEM \"Open\", 12x\nEND\n", 2, "bad command id"},
        BadScript{"POPUP \"a\"\nMENUITEM \"Open\", 1, BOLD\nEND\n", 2, "unknown option"},
        BadScript{"POPUP \"a\nEND\n", 1, "unterminated string"},
        BadScript{"POPUP \"a\\q\"\nEND\n", 1, "unknown escape"},
        BadScript{"POPUP \"a\"\nMENUITEM \"x\\x00\", 1\nEND\n", 2, "bad \\x escape"},
        BadScript{"POPUP a\nEND\n", 1, "expected POPUP"},
        BadScript{"\n\nMENU \"x\"\n", 3, "unknown statement"},
        BadScript{"POPUP \"a\"\nEND extra\n", 2, "unexpected text"},
        BadScript{"POPUP \"a\"\nMENUITEM \"x\", 1 ; comment\nEND\n", 2, "unexpected character"},
        BadScript{"BEGIN\nPOPUP \"a\"\nEND\nEND\nPOPUP \"b\"\nEND\n", 5, "after the menu's END"}),
    [](const auto& info) { return std::to_string(info.index); });

// A script of comments and blank lines gives a real, empty menu, so null remains the sign of a
// refused script.
TEST(MenuScript, AnEmptyBodyIsAnEmptyBar) {
    ScriptError error;
    HMENU bar = BuildMenuFromScript("// nothing here\n\n", &error);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    DestroyMenu(bar);
}

}  // namespace
}  // namespace win::menus
