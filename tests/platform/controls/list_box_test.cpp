// List boxes: contents by message, selection by mouse and keyboard with
// LBN_SELCHANGE and LBN_DBLCLK, multiple selection, and 100,000 entries that
// scroll to the end.
#include <gtest/gtest.h>

#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class ListBoxTest : public DialogTest {};

// Adds the texts one message at a time, so in an unsorted list they keep the order given and the
// first gets index 0 when the list was empty.
void Fill(automation::Driver& d, HWND list, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        Send(d, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

// Uses SendMessage directly and not the driver, so tests that have a driver call it from inside
// d.run or d.query. An index the list refuses yields "<err>", which shows up in a comparison
// instead of ending the test.
std::string ItemText(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return "<err>";
    // LB_GETTEXTLEN leaves out the terminating NUL but LB_GETTEXT writes it, so the buffer has one
    // byte more, which the resize below takes off again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Finds where to click for an entry. LB_GETITEMRECT answers in the list's client coordinates,
// while the driver's mouse calls take screen coordinates, hence the conversion. The point fits the
// current scroll position only, so fetch it again after the list has scrolled. If the query gives
// no value, the result is 0, 0.
POINT RowCentre(automation::Driver& d, HWND list, int index) {
    return d
        .query([&] {
            RECT row{};
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&row));
            POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            ClientToScreen(list, &p);
            return p;
        })
        .value_or(POINT{});
}

TEST_F(ListBoxTest, MessagesEditTheContents) {
    std::vector<std::string> items;
    std::vector<LRESULT> results;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND list = Item(d, dialog, 1005);
        Fill(d, list, {"b", "c"});
        // The list goes from b, c to a, b, c and then, with -1 as the index, to a, b, c, d.
        // Inserting at 9 fails, being past the end. A successful insert returns the new index.
        results.push_back(Send(d, list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("a")));
        results.push_back(
            Send(d, list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("d")));
        results.push_back(Send(d, list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")));
        // A delete returns how many entries remain: removing "c" leaves 3. Indexes 7 and 5 are
        // then out of range and give LB_ERR.
        results.push_back(Send(d, list, LB_DELETESTRING, 2));
        results.push_back(Send(d, list, LB_DELETESTRING, 7));
        results.push_back(Send(d, list, LB_GETTEXTLEN, 5));
        results.push_back(Send(d, list, LB_SETCURSEL, 1));
        results.push_back(Send(d, list, LB_GETCURSEL));
        // Clearing the selection also returns LB_ERR, though it works; the LB_GETCURSEL that
        // follows tells the cleared state.
        results.push_back(Send(d, list, LB_SETCURSEL, static_cast<WPARAM>(-1)));
        results.push_back(Send(d, list, LB_GETCURSEL));
        items = d.query([&] {
                     std::vector<std::string> all;
                     const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
                     for (int i = 0; i < n; ++i)
                         all.push_back(ItemText(list, i));
                     return all;
                 }).value_or(std::vector<std::string>{});
        Key(d, "Escape");
    });
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(results,
              (std::vector<LRESULT>{0, 3, LB_ERR, 3, LB_ERR, LB_ERR, 1, 1, LB_ERR, LB_ERR}));
}

TEST_F(ListBoxTest, ClicksAndKeysSelectAndNotify) {
    // Declared outside the lambda because its value is compared with the notifications after
    // RunDialog returns; the window itself is not used there.
    HWND list = nullptr;
    std::vector<Notification> seen;
    std::vector<LRESULT> selections;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        list = Item(d, dialog, 1005);
        Fill(d, list, {"one", "two", "three"});
        ClearNotifications(d);
        const POINT second = RowCentre(d, list, 1);
        d.click(second.x, second.y);
        selections.push_back(Send(d, list, LB_GETCURSEL));
        Key(d, "Down");
        selections.push_back(Send(d, list, LB_GETCURSEL));
        Key(d, "Down");  // already at the end: no change, no notification
        const POINT first = RowCentre(d, list, 0);
        // The first click of the pair moves the selection from 2 to 0 and the second reports the
        // double click, so LBN_SELCHANGE comes before LBN_DBLCLK.
        d.doubleClick(first.x, first.y);
        selections.push_back(Send(d, list, LB_GETCURSEL));
        // A selection made by message does not notify: the expected codes end with LBN_DBLCLK,
        // with nothing for this step.
        d.run([&] { SendMessage(list, LB_SETCURSEL, 2, 0); });
        seen = Notifications(d);
        Key(d, "Escape");
    });
    std::vector<WORD> codes;
    for (const auto& n : seen) {
        // The record covers the whole dialog, so entries from other controls, such as focus
        // changes, are passed over.
        if (n.id != 1005)
            continue;
        EXPECT_EQ(n.handleLow, LowWord(list));
        codes.push_back(n.code);
    }
    EXPECT_EQ(selections, (std::vector<LRESULT>{1, 2, 0}));
    EXPECT_EQ(codes, (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE,
                                        LBN_DBLCLK}));
}

TEST_F(ListBoxTest, AHundredThousandEntriesScrollToTheEnd) {
    LRESULT selection = 0;
    LRESULT top = 0;
    int scrollPos = 0;
    int scrollMax = 0;
    std::string lastText;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND list = Item(d, dialog, 1005);
        d.run([&] {
            // Holds back repainting while the entries go in, and must be switched on again before
            // the list is used with the mouse and keys.
            SendMessage(list, WM_SETREDRAW, FALSE, 0);
            for (int i = 0; i < 100000; ++i) {
                const std::string text = "entry " + std::to_string(i);
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
            SendMessage(list, WM_SETREDRAW, TRUE, 0);
        });
        // The click gives the list the focus; without it End would go to another control.
        ClickItem(d, dialog, 1005);
        Key(d, "End");
        selection = Send(d, list, LB_GETCURSEL);
        top = Send(d, list, LB_GETTOPINDEX);
        d.run([&] {
            scrollPos = GetScrollPos(list, SB_VERT);
            int low = 0;
            GetScrollRange(list, SB_VERT, &low, &scrollMax);
            lastText = ItemText(list, 99999);
        });
        Key(d, "Escape");
    });
    // 99,999 is more than 16 bits can hold (65,535), so an index, position or range cut to a word
    // would fail these checks.
    EXPECT_EQ(selection, 99999);
    EXPECT_GT(top, 99990);
    EXPECT_EQ(scrollPos, top);
    // The scroll range ends at the last possible top entry, not at the last entry, so at the end
    // of the list position, maximum and top index agree.
    EXPECT_EQ(scrollMax, top);
    EXPECT_EQ(lastText, "entry 99999");
}

TEST_F(ListBoxTest, TheWheelScrollsThreeEntriesANotchAndKeepsTheSelection) {
    std::vector<LRESULT> tops;
    LRESULT selection = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND list = Item(d, dialog, 1005);
        d.run([&] {
            for (int i = 0; i < 40; ++i) {
                const std::string text = "entry " + std::to_string(i);
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            }
        });
        const POINT first = RowCentre(d, list, 0);
        // Selects entry 0, so the last check can tell scrolling from selecting: the wheel moves
        // the top entry and the selection stays.
        d.click(first.x, first.y);
        // Down one notch gives 3, two more give 9, and one up gives 6. Four up would be 12
        // entries, so the top stops at 0. Forty entries leave enough below for 9 not to be held
        // back.
        for (int delta : {-WHEEL_DELTA, -2 * WHEEL_DELTA, WHEEL_DELTA, 4 * WHEEL_DELTA}) {
            d.wheel(first.x, first.y, delta);
            tops.push_back(Send(d, list, LB_GETTOPINDEX));
        }
        selection = Send(d, list, LB_GETCURSEL);
        Key(d, "Escape");
    });
    EXPECT_EQ(tops, (std::vector<LRESULT>{3, 9, 6, 0}));
    EXPECT_EQ(selection, 0);
}

TEST_F(ListBoxTest, ASortedListInsertsInOrderIgnoringCase) {
    // No dialog is run here; the test creates its own list, so the window class has to be
    // registered before CreateWindow can find it.
    ASSERT_TRUE(controls::RegisterControlClasses());
    HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY, 0, 0,
                             100, 100, owner_, nullptr, kInstance, nullptr);
    ASSERT_NE(list, nullptr);
    for (const char* t : {"delta", "Bravo", "alpha", "charlie"}) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zulu")), 0)
        << "LB_INSERTSTRING keeps its place even in a sorted list";
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(ItemText(list, i));
    EXPECT_EQ(order, (std::vector<std::string>{"zulu", "alpha", "Bravo", "charlie", "delta"}));
    // Starting from -1 searches from the first entry. "CH" matches the beginning of "charlie"
    // whatever the case, and "zulu" at the front has moved that to index 3.
    EXPECT_EQ(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("CH")),
        3);
    // The test made this window itself, so it also destroys it.
    DestroyWindow(list);
}

TEST_F(ListBoxTest, APickMadeForTheUserSelectsAndNotifies) {
    HWND list = nullptr;
    HWND combo = nullptr;
    std::vector<bool> picked;
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        list = Item(d, dialog, 1005);
        combo = Item(d, dialog, 1060);
        Fill(d, list, {"one", "two"});
        Send(d, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
        ClearNotifications(d);
        d.run([&] {
            // A braced list is evaluated from left to right, so the notifications arrive in the
            // order of these calls. Index 5 is out of range and the dialog is not a list, so the
            // last two return false and notify nothing.
            picked = {controls::PickEntry(list, 1), controls::PickEntry(combo, 0),
                      controls::PickEntry(list, 5), controls::PickEntry(dialog, 0)};
        });
        seen = Notifications(d);
        // Checked while the dialog is still open, since both reads need live windows.
        EXPECT_EQ(Send(d, list, LB_GETCURSEL), 1);
        EXPECT_EQ(Text(d, combo), "first");
        Key(d, "Escape");
    });
    EXPECT_EQ(picked, (std::vector<bool>{true, true, false, false}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Notification{1005, LowWord(list), LBN_SELCHANGE}));
    EXPECT_EQ(seen[1], (Notification{1060, LowWord(combo), CBN_SELCHANGE}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesEachClickedEntry) {
    LRESULT count = 0;
    // Starts at -1 so that a slot the list did not fill cannot pass for entry 0.
    std::vector<int> selected(4, -1);
    LRESULT afterUnclick = 0;
    RunDialog(903, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 903);
        ASSERT_NE(dialog, nullptr);
        HWND list = Item(d, dialog, 43);
        Fill(d, list, {"r", "s", "t", "u"});
        for (int row : {0, 2}) {
            const POINT p = RowCentre(d, list, row);
            d.click(p.x, p.y);
        }
        count = Send(d, list, LB_GETSELCOUNT);
        Send(d, list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected.data()));
        // A second click on entry 0 takes it out of the selection, and LB_GETSEL then answers 0
        // for it.
        const POINT p = RowCentre(d, list, 0);
        d.click(p.x, p.y);
        afterUnclick = Send(d, list, LB_GETSEL, 0);
        Key(d, "Escape");
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 2);
    EXPECT_EQ(afterUnclick, 0);
}

}  // namespace
}  // namespace win::dialogs::testing
