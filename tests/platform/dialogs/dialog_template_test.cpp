/*
 * Checks ParseDialogTemplate, which turns the text of a dialog script into a DialogTemplate or
 * reports a line and a message in a TemplateError. One long script is compared field by field;
 * short ones then cover the style rules, the faults and the number and line-end formats. No window
 * is created, so the tests need neither the dialog harness nor an owner.
 */
#include "platform/dialogs/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/user/styles.h"

namespace win::dialogs {
namespace {

// The first line is x, y, width and height. Being a raw string, it hands \t and \x41 to the parser
// as written, so the parser has to decode them, as well as the doubled quotes. The comment line,
// the lower-case keyword and NOT each exercise a rule of their own.
constexpr const char* kNewServerDialog = R"(20, 20, 204, 84
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "New ""Server"""
FONT 8, "MS Sans Serif"
// the help icon first, as the tab order wants it
ICON 205, 1025, 180, 5, 18, 20
LTEXT "Server &Description:", -1, 5, 10, 60, 8
EDITTEXT 1042, 5, 45, 145, 12, ES_AUTOHSCROLL
DEFPUSHBUTTON "&Connect", 1, 45, 65, 50, 14
pushbutton "C&ancel", 2, 110, 65, 50, 14, NOT WS_TABSTOP
CONTROL "Link&s", 1015, "button", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 105, 80, 95, 10
LISTBOX 1005, 20, 150, 180, 51, LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT
COMBOBOX 1060, 5, 20, 100, 60, CBS_DROPDOWN | WS_VSCROLL
CTEXT "Tab\there \x41", -1, 0, 0, 10, 8, 0x80
)";

TEST(DialogTemplate, ReadsFrameFontAndControlsInOrder) {
    DialogTemplate t;
    TemplateError error;
    ASSERT_TRUE(ParseDialogTemplate(kNewServerDialog, &t, &error)) << error.line << error.message;
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.cx, 204);
    EXPECT_EQ(t.cy, 84);
    EXPECT_EQ(t.caption, "New \"Server\"");
    EXPECT_EQ(t.fontFace, "MS Sans Serif");
    EXPECT_EQ(t.pointSize, 8);
    // DS_SETFONT is not in the STYLE line; the parser adds it because a FONT line is present.
    EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    // Nine control statements; the comment line among them adds none.
    ASSERT_EQ(t.controls.size(), 9u);

    const DWORD base = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const char* cls;
        const char* text;
        int id;
        DWORD style;
        int x, y, cx, cy;
    };
    // Each control gets the base bits, and its keyword adds its own: EDITTEXT brings WS_BORDER and
    // WS_TABSTOP, LTEXT brings WS_GROUP. CONTROL adds nothing beyond the styles written out. NOT
    // takes a keyword's default away, so button 2 has no WS_TABSTOP.
    const Expected expected[] = {
        {"STATIC", "205", 1025, base | SS_ICON, 180, 5, 18, 20},
        {"STATIC", "Server &Description:", -1, base | SS_LEFT | WS_GROUP, 5, 10, 60, 8},
        {"EDIT", "", 1042, base | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 45, 145, 12},
        {"BUTTON", "&Connect", 1, base | BS_DEFPUSHBUTTON | WS_TABSTOP, 45, 65, 50, 14},
        {"BUTTON", "C&ancel", 2, base | BS_PUSHBUTTON, 110, 65, 50, 14},
        {"BUTTON", "Link&s", 1015, base | BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 105, 80, 95,
         10},
        {"LISTBOX", "", 1005, base | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 20,
         150, 180, 51},
        {"COMBOBOX", "", 1060, base | CBS_DROPDOWN | WS_TABSTOP | WS_VSCROLL, 5, 20, 100, 60},
        {"STATIC", "Tab\there A", -1, base | SS_CENTER | WS_GROUP | SS_NOPREFIX, 0, 0, 10, 8},
    };
    // Compares by index, so the order of the controls is checked too; it matters because the tab
    // order follows it.
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const auto& c = t.controls[i];
        const auto& e = expected[i];
        EXPECT_EQ(c.className, e.cls) << i;
        EXPECT_EQ(c.text, e.text) << i;
        EXPECT_EQ(c.id, e.id) << i;
        EXPECT_EQ(c.style, e.style) << i << std::hex << " got " << c.style;
        EXPECT_EQ(c.x, e.x) << i;
        EXPECT_EQ(c.y, e.y) << i;
        EXPECT_EQ(c.cx, e.cx) << i;
        EXPECT_EQ(c.cy, e.cy) << i;
    }
}

TEST(DialogTemplate, DefaultStyleWithoutStyleLine) {
    DialogTemplate t;
    // The error pointer may be null when the caller does not want the details.
    ASSERT_TRUE(ParseDialogTemplate("0,0,100,50\nCAPTION \"x\"\n", &t, nullptr));
    EXPECT_EQ(t.style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION);
    EXPECT_TRUE(t.fontFace.empty());
    EXPECT_TRUE(t.controls.empty());
}

TEST(DialogTemplate, CaptionAfterStyleStillAddsTheCaptionBar) {
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate("0,0,1,1\nCAPTION \"c\"\nSTYLE WS_POPUP\n", &t, nullptr));
    // STYLE replaces the default style, so WS_SYSMENU is gone, yet the bar that the earlier
    // CAPTION line asked for is kept.
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION);
}

TEST(DialogTemplate, FaultsNameTheirLine) {
    struct Case {
        const char* body;
        int line;
    };
    const Case cases[] = {
        {"", 0},
        {"1, 2, 3\n", 1},
        {"0,0,10,10\nSTYLE WS_NOSUCH\n", 2},
        {"0,0,10,10\nCAPTION \"unterminated\n", 2},
        {"0,0,10,10\nFONT 8\n", 2},
        {"0,0,10,10\nFONT 900, \"Arial\"\n", 2},
        {"0,0,10,10\n\nPUSHBUTTON \"OK\", 1, 0, 0, 10\n", 3},
        {"0,0,10,10\nPUSHBUTTON \"OK\", 1, 0, 0, 10, 10 junk\n", 2},
        {"0,0,10,10\nSLIDER 1, 0, 0, 10, 10\n", 2},
        {"0,0,10,10\nEDITTEXT 1, 0, 0, -5, 10\n", 2},
        {"0,0,40000,10\n", 1},
        {"0,0,10,10\nEDITTEXT 1, 0, 0, 10, 99999\n", 2},
        {"0,0,10,10\nEDITTEXT 70000, 0, 0, 10, 10\n", 2},
        {"0,0,10,10\nLTEXT \"bad \\q escape\", 1, 0, 0, 5, 5\n", 2},
        {"0,0,10,10\nLTEXT \"x\", 99999999999, 0, 0, 5, 5\n", 2},
        {"0,0,10,10\nCONTROL \"x\", 1, BUTTON, 0, 0, 0, 5, 5\n", 2},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so a line or message left from the previous one cannot
        // satisfy the checks.
        DialogTemplate t;
        TemplateError error;
        EXPECT_FALSE(ParseDialogTemplate(c.body, &t, &error)) << c.body;
        EXPECT_EQ(error.line, c.line) << c.body;
        EXPECT_FALSE(error.message.empty()) << c.body;
    }
}

TEST(DialogTemplate, AcceptsCrLfLinesAndHexNumbers) {
    DialogTemplate t;
    ASSERT_TRUE(
        ParseDialogTemplate("0x10, 0, 8, 8\r\nEDITTEXT 0x3F2, 1, 2, 3, 4\r\n", &t, nullptr));
    EXPECT_EQ(t.x, 16);
    ASSERT_EQ(t.controls.size(), 1u);
    // 0x3F2 is 3 * 256 + 15 * 16 + 2 = 1010. A carriage return left on the line would have made
    // the last number of either line invalid.
    EXPECT_EQ(t.controls[0].id, 1010);
}

}  // namespace
}  // namespace win::dialogs
