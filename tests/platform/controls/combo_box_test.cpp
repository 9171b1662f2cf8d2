// Combo boxes: the drop-down list opens as a pop-up, picks with the mouse
// and the keyboard with CBN_ notifications, and the edit field of
// CBS_DROPDOWN reports typing.
#include <gtest/gtest.h>

#include "platform/automation/window_query.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class ComboBoxTest : public DialogTest {};

// The strings are already in alphabetical order, so alpha, beta and gamma have the indexes 0, 1
// and 2 whether or not the combo box sorts.
void Fill(automation::Driver& d, HWND combo) {
    for (const char* t : {"alpha", "beta", "gamma"}) {
        Send(d, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
}

// Keeps the order of arrival, so tests can check which notification came first, and drops those of
// other controls.
std::vector<WORD> CodesOf(const std::vector<Notification>& seen, int id) {
    std::vector<WORD> codes;
    for (const auto& n : seen) {
        if (n.id == id)
            codes.push_back(n.code);
    }
    return codes;
}

TEST_F(ComboBoxTest, ADropDownListOpensAndPicksWithTheMouse) {
    LRESULT droppedAfterClick = 0;
    LRESULT droppedAfterPick = 0;
    LRESULT selection = 0;
    std::string text;
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND combo = Item(d, dialog, 1060);
        Fill(d, combo);
        ClearNotifications(d);
        ClickItem(d, dialog, 1060);
        droppedAfterClick = Send(d, combo, CB_GETDROPPEDSTATE);
        // The pop-up lies under the field; its second row is "beta".
        const RECT field = ScreenRect(d, combo);
        // The dropped list is a window of its own and not a child to be found by id, so it is
        // looked up by class. Its row height is asked for because it depends on the font.
        const LRESULT rowHeight = d.query([&] {
                                       HWND list =
                                           automation::FindVisibleWindowByClass("ComboLBox");
                                       return SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
                                   }).value_or(0);
        // One pixel skips the border of the list, and one and a half rows reach the middle of the
        // second row. With rows of 16 pixels that is 24 pixels further down.
        d.click(field.left + 10, field.bottom + 1 + static_cast<int>(rowHeight) * 3 / 2);
        droppedAfterPick = Send(d, combo, CB_GETDROPPEDSTATE);
        selection = Send(d, combo, CB_GETCURSEL);
        text = Text(d, combo);
        seen = Notifications(d);
        Key(d, "Escape");
    });
    EXPECT_EQ(droppedAfterClick, TRUE);
    EXPECT_EQ(droppedAfterPick, FALSE);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(text, "beta");
    const std::vector<WORD> codes = CodesOf(seen, 1060);
    // The two index reads below need these entries, so a shorter list has to stop the test here.
    ASSERT_GE(codes.size(), 3u);
    // The click first moves the focus to the combo box and then opens the list. The selection
    // change comes with the later pick, and its exact place is left open.
    EXPECT_EQ(codes[0], CBN_SETFOCUS);
    EXPECT_EQ(codes[1], CBN_DROPDOWN);
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
}

TEST_F(ComboBoxTest, TheDroppedListScrollsWithItsOwnScrollBar) {
    LRESULT topAfterArrow = -1;
    LRESULT stillDropped = 0;
    LRESULT picked = -1;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND combo = Item(d, dialog, 1060);
        // Twenty entries are more than the list shows at once, so it needs its scroll bar.
        for (int i = 0; i < 20; ++i) {
            const std::string text = "entry " + std::to_string(i);
            Send(d, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        ClickItem(d, dialog, 1060);
        HWND list = d.query([] {
                         return automation::FindVisibleWindowByClass("ComboLBox");
                     }).value_or(nullptr);
        ASSERT_NE(list, nullptr);
        const RECT r = ScreenRect(d, list);
        const int arrow = GetSystemMetrics(SM_CXVSCROLL);
        // The arrow is taken as a square as wide as the scroll bar. Half its size back from the
        // corner, and one pixel more for the border, hits its middle.
        d.click(r.right - arrow / 2 - 1, r.bottom - arrow / 2 - 1);  // the down arrow
        topAfterArrow = Send(d, list, LB_GETTOPINDEX);
        stillDropped = Send(d, combo, CB_GETDROPPEDSTATE);
        // After one line of scrolling the first visible row is entry 1, so this click must select
        // 1. A result of 0 would mean that the scroll position was ignored.
        d.click(r.left + 10, r.top + 4);  // the first visible row
        picked = Send(d, combo, CB_GETCURSEL);
        Key(d, "Escape");
    });
    EXPECT_EQ(topAfterArrow, 1);
    EXPECT_EQ(stillDropped, TRUE);
    EXPECT_EQ(picked, 1);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionAndMessagesDoNotNotify) {
    std::vector<LRESULT> results;
    std::vector<Notification> seen;
    char buffer[16] = {};
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND combo = Item(d, dialog, 1060);
        Fill(d, combo);
        results.push_back(Send(d, combo, CB_SETCURSEL, 0));
        // Index 7 is past the three entries. The call gives CB_ERR and also clears the selection,
        // as the next result shows, so the selection is set to 0 again before the keys.
        results.push_back(Send(d, combo, CB_SETCURSEL, 7));
        results.push_back(Send(d, combo, CB_GETCURSEL));
        results.push_back(Send(d, combo, CB_SETCURSEL, 0));
        for (int i = 0; i < 4; ++i)
            Key(d, "Tab");  // to the combo box
        // The Tab keys caused a focus notification. Clearing here leaves just what the two Down
        // keys send, so the list can be compared exactly.
        ClearNotifications(d);
        Key(d, "Down");
        Key(d, "Down");
        results.push_back(Send(d, combo, CB_GETCURSEL));
        // CB_GETLBTEXT returns the length without the terminator, 4 for "beta". The next call asks
        // for an index that does not exist and must leave the buffer as it is.
        results.push_back(Send(d, combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)));
        results.push_back(Send(d, combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(buffer)));
        seen = Notifications(d);
        Key(d, "Escape");
    });
    EXPECT_EQ(results, (std::vector<LRESULT>{0, CB_ERR, CB_ERR, 0, 2, 4, CB_ERR}));
    EXPECT_STREQ(buffer, "beta");
    EXPECT_EQ(CodesOf(seen, 1060), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
}

// A read-only drop-down list shows its entry and offers no choice: neither
// a click nor a key changes it, while the program still may; once writable
// again the user picks as before.
TEST_F(ComboBoxTest, AReadOnlyDropDownListRefusesTheUsersChangesUntilMadeWritable) {
    std::vector<LRESULT> results;
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND combo = Item(d, dialog, 1060);
        Fill(d, combo);
        Send(d, combo, CB_SETCURSEL, 0);
        // This is a message for edit fields in the usual control set. Here the drop-down list
        // answers it too.
        Send(d, combo, EM_SETREADONLY, 1);
        ClearNotifications(d);
        // The mouse and three keys are tried in turn: the click and Alt+Down would open the list,
        // Down and End would move the selection. Each must leave it closed and on entry 0.
        ClickItem(d, dialog, 1060);
        results.push_back(Send(d, combo, CB_GETDROPPEDSTATE));
        Key(d, "Down");
        Key(d, "End");
        Key(d, "Alt+Down");
        results.push_back(Send(d, combo, CB_GETCURSEL));
        results.push_back(Send(d, combo, CB_GETDROPPEDSTATE));
        // The limit is on the user and not on the program, so this still moves the selection to 2.
        Send(d, combo, CB_SETCURSEL, 2);
        results.push_back(Send(d, combo, CB_GETCURSEL));
        seen = Notifications(d);
        Send(d, combo, EM_SETREADONLY, 0);
        // Writable again, so Up moves from 2 to 1. The key reaches the combo box without another
        // click because the focus stayed there.
        Key(d, "Up");
        results.push_back(Send(d, combo, CB_GETCURSEL));
        Key(d, "Escape");
    });
    EXPECT_EQ(results, (std::vector<LRESULT>{FALSE, 0, FALSE, 2, 1}));
    const std::vector<WORD> codes = CodesOf(seen, 1060);
    EXPECT_EQ(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
}

TEST_F(ComboBoxTest, AnEditFieldReportsTypingButNotSelections) {
    std::vector<Notification> seen;
    std::string afterSelect;
    std::string afterTyping;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        HWND combo = Item(d, dialog, 42);
        Fill(d, combo);
        ClearNotifications(d);
        // Setting the selection copies "gamma" into the edit field, and that must not count as
        // typing.
        Send(d, combo, CB_SETCURSEL, 2);
        afterSelect = Text(d, combo);
        ClickItem(d, dialog, 42);
        // The click may leave the caret or a selection anywhere in the text. End puts the caret
        // after the last letter, so the typed "s" is appended and replaces nothing.
        Key(d, "End");
        d.type("s");
        afterTyping = Text(d, combo);
        seen = Notifications(d);
        Key(d, "Escape");
    });
    EXPECT_EQ(afterSelect, "gamma");
    EXPECT_EQ(afterTyping, "gammas");
    const std::vector<WORD> codes = CodesOf(seen, 42);
    // One typed letter gives one CBN_EDITCHANGE. A count of two would mean that CB_SETCURSEL had
    // reported a change as well.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 1);
}

}  // namespace
}  // namespace win::dialogs::testing
