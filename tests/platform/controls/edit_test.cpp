// Edits: typing and its notifications, the limit, selection by keyboard and
// mouse, the clipboard through the host, read-only fields and multi-line
// scrolling.
#include <gtest/gtest.h>

#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

// Adds nothing to DialogTest; TEST_F takes the suite's name from the fixture class, so these tests
// get a name of their own.
class EditTest : public DialogTest {};

// Counts entries that match both the control and the code. Their order is lost, so tests that care
// about order index the list itself.
int Count(const std::vector<Notification>& list, int id, WORD code) {
    int n = 0;
    for (const auto& x : list)
        n += x.id == id && x.code == code;
    return n;
}

TEST_F(EditTest, TypingNotifiesUpdateThenChangeForEachKeyAndTextCutsToTheCount) {
    std::vector<Notification> seen;
    // Room for two characters and the terminating NUL, so "hello" comes back as "he" and the
    // reported count is 2, without the NUL.
    char cut[3] = {};
    int copied = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        // Drops what the dialog sent while it opened; otherwise the exact counts below would
        // include it. The list is likewise read before Escape closes the dialog.
        ClearNotifications(d);
        d.type("hello");
        seen = Notifications(d);
        copied =
            d.query([&] { return GetDlgItemText(dialog, 1042, cut, sizeof cut); }).value_or(-1);
        Key(d, "Escape");
    });
    EXPECT_EQ(Count(seen, 1042, EN_UPDATE), 5);
    EXPECT_EQ(Count(seen, 1042, EN_CHANGE), 5);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, EN_UPDATE);
    EXPECT_EQ(seen[1].code, EN_CHANGE);
    EXPECT_EQ(copied, 2);
    EXPECT_STREQ(cut, "he");
}

TEST_F(EditTest, FocusMovesReportSetAndKillFocus) {
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        ASSERT_NE(WaitForDialog(d, 900), nullptr);
        ClearNotifications(d);
        Key(d, "Tab");
        seen = Notifications(d);
        Key(d, "Escape");
    });
    ASSERT_EQ(seen.size(), 2u);
    // The handle is copied from the entry itself, so this comparison really tests only the id and
    // the code, and with them the order: the old field loses the focus before the new one reports
    // it.
    EXPECT_EQ(seen[0], (Notification{1042, seen[0].handleLow, EN_KILLFOCUS}));
    EXPECT_EQ(seen[1], (Notification{1044, seen[1].handleLow, EN_SETFOCUS}));
}

TEST_F(EditTest, TabbingIntoAFieldSelectsAllOfIt) {
    LRESULT selection = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        d.type("gopher");
        // Typing leaves the caret at 6 with nothing selected, so the range 0 to 6 read later can
        // only come from tabbing back in. EM_GETSEL packs the start in the low word and the end in
        // the high word.
        Key(d, "Tab");
        Key(d, "Shift+Tab");
        selection = Send(d, Item(d, dialog, 1042), EM_GETSEL);
        Key(d, "Escape");
    });
    EXPECT_EQ(selection, MAKELONG(0, 6));
}

TEST_F(EditTest, TheLimitCutsTypingAndReportsMaxText) {
    std::string text;
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        Send(d, Item(d, dialog, 1042), EM_LIMITTEXT, 3);
        ClearNotifications(d);
        // The first three keys each change the text; the fourth finds the field full and reports
        // EN_MAXTEXT in place of a change.
        d.type("abcd");
        text = Text(d, Item(d, dialog, 1042));
        seen = Notifications(d);
        Key(d, "Escape");
    });
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(Count(seen, 1042, EN_MAXTEXT), 1);
    EXPECT_EQ(Count(seen, 1042, EN_CHANGE), 3);
}

TEST_F(EditTest, SelectionMessagesAndShiftKeys) {
    LRESULT afterSetSel = 0;
    std::string replaced;
    LRESULT afterShiftHome = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND edit = Item(d, dialog, 1042);
        d.type("gopher");
        // Both ends travel in the LPARAM, start in the low word. 1 to 3 covers "op" in "gopher",
        // so replacing it with "XY" gives "gXYher".
        Send(d, edit, EM_SETSEL, 0, MAKELONG(1, 3));
        afterSetSel = Send(d, edit, EM_GETSEL);
        Send(d, edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
        replaced = Text(d, edit);
        Key(d, "End");
        // The anchor stays at 6 through both keys: Shift+Left selects 5 to 6, then Shift+Home
        // carries the caret on to 0 and widens the range to 0 to 6.
        Key(d, "Shift+Left");
        Key(d, "Shift+Home");
        afterShiftHome = Send(d, edit, EM_GETSEL);
        Key(d, "Escape");
    });
    EXPECT_EQ(afterSetSel, MAKELONG(1, 3));
    EXPECT_EQ(replaced, "gXYher");
    EXPECT_EQ(afterShiftHome, MAKELONG(0, 6));
}

TEST_F(EditTest, ADragWithTheMouseSelects) {
    LRESULT selection = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND edit = Item(d, dialog, 1042);
        d.run([&] { SetDlgItemText(dialog, 1042, "select me"); });
        const RECT r = ScreenRect(d, edit);
        // The drag runs at mid-height from two pixels inside the left edge to two inside the
        // right, which must take in all nine characters.
        const int y = (r.top + r.bottom) / 2;
        d.drag(r.left + 2, y, r.right - 2, y);
        selection = Send(d, edit, EM_GETSEL);
        Key(d, "Escape");
    });
    EXPECT_EQ(selection, MAKELONG(0, 9));
}

TEST_F(EditTest, CopyAndPasteGoThroughTheHostClipboard) {
    std::string pasted;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        d.type("dup");
        Key(d, "Shift+Home");
        Key(d, "Ctrl+C");
        // End drops the selection first; with "dup" still selected, the paste would replace it and
        // the field would not grow to "dupdup". The second field then pastes by the other key
        // pair, Shift+Insert, from the same clipboard.
        Key(d, "End");
        Key(d, "Ctrl+V");
        Key(d, "Tab");
        Key(d, "Shift+Insert");
        pasted = Text(d, Item(d, dialog, 1042)) + "|" + Text(d, Item(d, dialog, 1044));
        Key(d, "Escape");
    });
    EXPECT_EQ(pasted, "dupdup|dup");
    EXPECT_EQ(host_.clipboardText(), "dup");
}

TEST_F(EditTest, CutRemovesTheSelectionAndHostTextPastesIn) {
    std::string text;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        d.type("cut this");
        // From the end of "cut this" the caret goes back to 4, the start of "this". Cutting from
        // there leaves "cut " with its space, ready for the paste.
        Key(d, "Ctrl+Left");
        Key(d, "Shift+End");
        Key(d, "Ctrl+X");
        // Overwrites the "this" that was just cut, so the paste shows that the field reads the
        // host's clipboard and not a copy of its own.
        d.run([this] { host_.setClipboardText("from host"); });
        Key(d, "Ctrl+V");
        text = Text(d, Item(d, dialog, 1042));
        Key(d, "Escape");
    });
    EXPECT_EQ(text, "cut from host");
}

TEST_F(EditTest, OnlyAnAutoScrollingFieldTakesMoreThanItsWidth) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    std::string scrolling;
    std::string fixed;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        ClickItem(d, dialog, 42);
        d.type(alphabet);
        scrolling = Text(d, Item(d, dialog, 42));
        ClickItem(d, dialog, 44);
        d.type(alphabet);
        fixed = Text(d, Item(d, dialog, 44));
        Key(d, "Escape");
    });
    EXPECT_EQ(scrolling, alphabet);
    // How many letters fit depends on the font and the field's width, so no exact length is
    // expected, only that some were taken, some refused, and those kept are the first ones in
    // order.
    EXPECT_FALSE(fixed.empty());
    EXPECT_LT(fixed.size(), alphabet.size());
    EXPECT_EQ(fixed, alphabet.substr(0, fixed.size()));
}

TEST_F(EditTest, ReadOnlyRefusesTypingUntilSetReadOnlyClearsIt) {
    std::string before;
    std::string after;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        HWND edit = Item(d, dialog, 41);
        // Setting the text from the program works on the read-only field; it is typing that it
        // refuses.
        d.run([&] { SetDlgItemText(dialog, 41, "fixed"); });
        ClickItem(d, dialog, 41);
        d.type("x");
        before = Text(d, edit);
        Send(d, edit, EM_SETREADONLY, FALSE);
        // The click may have left the caret inside the text, so End makes sure the next "x" is
        // appended.
        Key(d, "End");
        d.type("x");
        after = Text(d, edit);
        Key(d, "Escape");
    });
    EXPECT_EQ(before, "fixed");
    EXPECT_EQ(after, "fixedx");
}

// "line 0" to "line <count - 1>", each ended by CR LF.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(EditTest, MultiLineKeepsCrLfLinesAndScrollsToTheCaret) {
    LRESULT lines = 0;
    LRESULT firstVisible = 0;
    // No line index is negative, so -1 (never read) and -2 (the query gave no value) both fail the
    // comparison with firstVisible.
    int scrollPos = -1;
    std::string typed;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        HWND edit = Item(d, dialog, 40);
        // The twelfth line's CR LF opens a line that "last" fills, which makes 13.
        const std::string text = NumberedLines(12) + "last";
        d.run([&] { SetDlgItemText(dialog, 40, text.c_str()); });
        lines = Send(d, edit, EM_GETLINECOUNT);
        ClickItem(d, dialog, 40);
        Key(d, "Ctrl+End");
        firstVisible = Send(d, edit, EM_GETFIRSTVISIBLELINE);
        scrollPos = d.query([&] { return GetScrollPos(edit, SB_VERT); }).value_or(-2);
        Key(d, "Ctrl+Enter");
        d.type("new");
        // The caret was at the very end, so cutting off the old length leaves just what Ctrl+Enter
        // and the typing added.
        typed = Text(d, edit).substr(text.size());
        Key(d, "Escape");
    });
    EXPECT_EQ(lines, 13);
    EXPECT_GT(firstVisible, 0);
    EXPECT_EQ(scrollPos, firstVisible);
    EXPECT_EQ(typed, "\r\nnew");
}

TEST_F(EditTest, TheWheelScrollsAMultiLineEditThreeLinesANotch) {
    std::vector<LRESULT> firstVisible;
    LRESULT caretLine = -1;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        HWND edit = Item(d, dialog, 40);
        const std::string text = NumberedLines(30);
        d.run([&] { SetDlgItemText(dialog, 40, text.c_str()); });
        ClickItem(d, dialog, 40);
        Key(d, "Ctrl+Home");
        const RECT area = ScreenRect(d, edit);
        const int x = (area.left + area.right) / 2;
        const int y = (area.top + area.bottom) / 2;
        // A negative delta scrolls down. From 0 the first visible line goes to 3, then 9, then
        // back to 6; nine notches up would be 27 lines, and the scroll stops at 0.
        for (int delta : {-WHEEL_DELTA, -2 * WHEEL_DELTA, WHEEL_DELTA, 9 * WHEEL_DELTA}) {
            d.wheel(x, y, delta);
            firstVisible.push_back(Send(d, edit, EM_GETFIRSTVISIBLELINE));
        }
        caretLine = Send(d, edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1));
        Key(d, "Escape");
    });
    EXPECT_EQ(firstVisible, (std::vector<LRESULT>{3, 9, 6, 0}));
    EXPECT_EQ(caretLine, 0) << "the caret stays where it was";
}

}  // namespace
}  // namespace win::dialogs::testing
