/*
 * Exercises how keys and mouse clicks choose an item in the list view, scroll it into sight and
 * place the focus frame. Input arrives either through the Driver, as real keys and clicks, or as
 * messages sent straight to the main window. Results are read from View: the selected row, the
 * frame's rectangle, the help context and the current item. An item's index is the scroll position
 * plus its row, so most tests check index and position together. On pages shown with a second
 * argument of 1 the frame can sit on a marker column or on the text; on other pages it stays
 * around the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/key_chord.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"
#include "tests/views/view_harness.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

using win::automation::Driver;
using win::automation::ParseKeyChord;

// Keys are chord names for ParseKeyChord, pressed in order from a fresh page; index and position
// are what must hold after the last one.
struct KeyCase {
    const char* name;
    std::vector<const char*> keys;
    std::int32_t index;
    std::int32_t position;
};

// A failed ASSERT returns from this helper only, not from its caller, so the checks after it still
// run and fail under the same trace.
void PressAll(Driver& d, const std::vector<const char*>& keys) {
    for (const char* key : keys) {
        const auto chord = ParseKeyChord(key);
        ASSERT_TRUE(chord) << key;
        ASSERT_TRUE(d.key(*chord)) << key;
    }
}

class SelectionKeysTest : public ViewTest {
  protected:
    // Runs each case in new windows, with the selection fields cleared so that nothing carries
    // over from the case before. The checks run inside d.run, which places them after the key
    // presses. Besides the index, View.CurrentItem has to be the very node of the engine's list,
    // not just one with an equal index.
    void runKeyCases(int itemCount, const std::vector<KeyCase>& cases) {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts as a newly fetched page does.
            View.SelectionShown = 0;
            View.SelectedRow = 0;
            View.FocusRect = {};
            createWindows(480, 400);
            showPage(NumberedItems(itemCount));
            drive([&](Driver& d) {
                PressAll(d, c.keys);
                d.run([&] {
                    EXPECT_EQ(View.SelectionShown, 1);
                    EXPECT_EQ(selectedIndex(), c.index);
                    EXPECT_EQ(scrollPos(), c.position);
                    EXPECT_EQ(View.CurrentItem, ItemAtIndex(c.index));
                });
            });
        }
    }

    // Walks the list from its head, independently of the view's own lookup, and gives null when no
    // item has the index.
    static GopherItem* ItemAtIndex(std::int32_t index) {
        GopherItem* item = Engine.CurrentItems;
        while (item && item->index != index)
            item = item->next;
        return item;
    }
};

TEST_F(SelectionKeysTest, KeysOnAListThatFits) {
    // Without a frame the first Down only shows it on row 0, so three Downs end at index 2, not 3.
    // The position stays 0 throughout, as nothing can scroll.
    runKeyCases(5, {
                       {"first Down selects the first item", {"Down"}, 0, 0},
                       {"Down moves on", {"Down", "Down", "Down"}, 2, 0},
                       {"Down stops at the last item", {"End", "Down", "Down"}, 4, 0},
                       {"Up on row 0 keeps it", {"Down", "Up", "Up"}, 0, 0},
                       {"Page Down selects the last item", {"PageDown"}, 4, 0},
                       {"End selects the last item", {"End"}, 4, 0},
                       {"Page Up selects the first item", {"End", "PageUp"}, 0, 0},
                       {"Home selects the first item", {"End", "Home"}, 0, 0},
                   });
}

// 50 items, 10 whole rows: rows run to 10 before the list scrolls a row.
TEST_F(SelectionKeysTest, KeysOnAListThatScrolls) {
    // Index minus position gives the row the frame ends on. The second Page Down moves the list by
    // 9 and stays on row 9, 9 + 9 = 18; Page Up from the end goes from position 40 to 30, 30 + 9 =
    // 39. Two Downs past row 9 give 2 + 9 = 11, while Up from the bottom moves only the frame, 40
    // + 7 = 47.
    runKeyCases(
        50,
        {
            {"End shows the last page", {"End"}, 49, 40},
            {"Home goes back to the top", {"End", "Home"}, 0, 0},
            {"Page Down goes to the last whole row", {"PageDown"}, 9, 0},
            {"a second Page Down scrolls", {"PageDown", "PageDown"}, 18, 9},
            {"Page Up from the end", {"End", "PageUp"}, 39, 30},
            {"Down past the last whole row scrolls one row", {"PageDown", "Down", "Down"}, 11, 2},
            {"Up from the bottom", {"End", "Up", "Up"}, 47, 40},
        });
}

TEST_F(SelectionKeysTest, UpOnTheFirstVisibleRowScrollsOneRowDown) {
    createWindows(480, 400);
    showPage(NumberedItems(50));
    ASSERT_EQ(View.PageRows, 10);
    // Scrolls without selecting anything, so the Down that follows puts the frame on the first
    // visible item, index 5, and not on item 0.
    win::SendMessage(main_, win::WM_VSCROLL, win::SB_THUMBTRACK, win::MAKESCROLLLPARAM(5, 0));
    pump();
    sendKey(win::VK_DOWN);
    ASSERT_EQ(selectedIndex(), 5);
    sendKey(win::VK_UP);
    // With the frame on row 0 there is no row above to move to: the list goes from 5 to 4 and the
    // frame stays on row 0, now over item 4.
    EXPECT_EQ(scrollPos(), 4);
    EXPECT_EQ(View.SelectedRow, 0);
    EXPECT_EQ(selectedIndex(), 4);
}

TEST_F(SelectionKeysTest, LetterSearchFindsTheNextMatchWithoutWrapping) {
    createWindows(480, 400);
    // The first M must skip item 0, although "mail" matches and no frame is shown yet, because the
    // search begins after SelectedRow, which is 0. It finds "Maps" at 2, then "more" at 4, then
    // nothing. From there A finds nothing either, until Home goes back before "About".
    showPage({{'1', "mail"}, {'0', "About"}, {'0', "Maps"}, {'0', "\xC9t\xE9"}, {'7', "more"}});
    sendKey('M');
    EXPECT_EQ(selectedIndex(), 2) << "starts after the selected row";
    sendKey('M');
    EXPECT_EQ(selectedIndex(), 4) << "either case";
    sendKey('M');
    EXPECT_EQ(selectedIndex(), 4) << "no wrap-around";
    sendKey('A');
    EXPECT_EQ(selectedIndex(), 4);
    sendKey(win::VK_HOME);
    sendKey('A');
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(View.HelpContext, 0u);
    // 0xC9 is above 'Z' only as an unsigned byte: it matches no key.
    sendKey('I');
    EXPECT_EQ(selectedIndex(), 1);
}

TEST_F(SelectionKeysTest, LetterSearchScrollsTheMatchIntoView) {
    createWindows(480, 400);
    std::vector<ItemRow> items = NumberedItems(50);
    items[30].display = "Zebra";
    showPage(items);
    sendKey('Z');
    EXPECT_EQ(selectedIndex(), 30);
    // The exact row is left open. Position and row add up to 30, so a row below 10 and a position
    // above 20 are the same demand, that the match lies within the whole rows.
    EXPECT_LT(View.SelectedRow, 10);
    EXPECT_GT(scrollPos(), 20);
}

TEST_F(SelectionKeysTest, ClicksSelectRowsAndPickTheColumn) {
    createWindows(480, 400);
    showPage({{'1', "Plus directory", "gopher.test", 1}, {'0', "Plain text"}, {'7', "Search"}}, 1);
    drive([&](Driver& d) {
        // Rows start at y 17 and are 34 high, so y 27 falls in row 0 and y 61 in row 1. An x of 20
        // lies in the marker column, whose frame runs from 4 to 44.
        const win::POINT marker = screenPoint(20, 17 + 10);
        d.click(marker.x, marker.y);
        d.run([&] {
            EXPECT_EQ(selectedIndex(), 0);
            EXPECT_EQ(View.FocusRect.left, 4);
            EXPECT_EQ(View.FocusRect.right, 44);
            EXPECT_EQ(View.FocusRect.top, 16);
            EXPECT_EQ(View.FocusRect.bottom, 16 + 33);
            EXPECT_EQ(View.HelpContext, 105u);
        });
        const win::POINT plainMarker = screenPoint(20, 17 + 34 + 10);
        d.click(plainMarker.x, plainMarker.y);
        d.run([&] {
            EXPECT_EQ(selectedIndex(), 1);
            // This item has no marker, so a click at the same x still puts the frame on the text,
            // from 42. The right edge counts 14 characters, the length of "Plus directory", though
            // "Plain text" has only 10: the width follows the longest text on the page.
            EXPECT_EQ(View.FocusRect.left, 42);
            EXPECT_EQ(View.FocusRect.right, View.AveCharWidth * 14 + 88);
            EXPECT_EQ(View.HelpContext, 0u);
        });
        // (300 - 17) / 34 gives row 8, far below the three items; such a click selects the last
        // one.
        const win::POINT below = screenPoint(200, 300);
        d.click(below.x, below.y);
        d.run([&] {
            EXPECT_EQ(selectedIndex(), 2);
            EXPECT_EQ(View.HelpContext, 7u);
        });
    });
}

TEST_F(SelectionKeysTest, OnAPlainPageTheFrameAlwaysSurroundsTheText) {
    createWindows(480, 400);
    showPage({{'1', "Plus directory", "gopher.test", 1}, {'0', "Text"}});
    // The point is in row 0 but left of the frame's own edge at 6. On a page without markers
    // neither this x nor the Left key may move the frame to a marker column, even though the first
    // item is set up with the same marker value as in the test above.
    SendMessage(main_, win::WM_LBUTTONDOWN, 0, win::MAKELONG(2, 20));
    pump();
    EXPECT_EQ(View.FocusRect.left, 6);
    EXPECT_EQ(View.FocusRect.right, View.AveCharWidth * 14 + 64);
    sendKey(win::VK_LEFT);
    EXPECT_EQ(View.FocusRect.left, 6);
}

TEST_F(SelectionKeysTest, ClicksInTheMarginsScrollByOneRow) {
    createWindows(480, 400);
    showPage(NumberedItems(50));
    win::SendMessage(main_, win::WM_VSCROLL, win::SB_THUMBTRACK, win::MAKESCROLLLPARAM(3, 0));
    pump();
    drive([&](Driver& d) {
        // At y 5 the click is above the first row, which starts at 17. It scrolls from 3 to 2 and
        // selects row 0.
        const win::POINT top = screenPoint(100, 5);
        d.click(top.x, top.y);
        d.run([&] {
            EXPECT_EQ(scrollPos(), 2);
            EXPECT_EQ(View.SelectedRow, 0);
        });
        // Row 10 starts at y 357 and is cut by the status bar.
        const win::POINT partRow = screenPoint(100, 359);
        d.click(partRow.x, partRow.y);
        d.run([&] {
            EXPECT_EQ(scrollPos(), 3);
            // The cut row becomes a whole one: the list moves to 3 and the frame goes to row 9, so
            // the index is 3 + 9 = 12.
            EXPECT_EQ(View.SelectedRow, 9);
            EXPECT_EQ(selectedIndex(), 12);
        });
    });
}

TEST_F(SelectionKeysTest, LeftAndRightMoveTheFrameBetweenMarkerAndText) {
    createWindows(480, 400);
    showPage({{'1', "Plus", "gopher.test", 1}, {'1', "Plus too", "gopher.test", 1}, {'0', "Plain"}},
             1);
    sendKey(win::VK_DOWN);
    sendKey(win::VK_LEFT);
    EXPECT_EQ(View.FocusRect.left, 4);
    // Unlike a click on the marker, which sets context 105, reaching the marker by key leaves
    // another context in place.
    EXPECT_NE(View.HelpContext, 105u) << "a key never leaves the marker context";
    sendKey(win::VK_DOWN);
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(View.FocusRect.left, 4) << "Down keeps the marker column";
    sendKey(win::VK_DOWN);
    EXPECT_EQ(View.FocusRect.left, 42) << "an ordinary item takes the text column";
    sendKey(win::VK_UP);
    sendKey(win::VK_LEFT);
    sendKey(win::VK_RIGHT);
    EXPECT_EQ(View.FocusRect.left, 42);
}

TEST_F(SelectionKeysTest, EnterSendsDoubleClicksWithTheColumn) {
    createWindows(480, 400);
    showPage({{'1', "Plus", "gopher.test", 1}, {'0', "Plain"}}, 1);
    // Enter is turned into a double-click message whose low word carries an x for the column: 1
    // for the marker, 44 for the text. Ctrl makes it the right button's. The record is cleared
    // after Down and Left, so that the two messages counted at the end come from the two Enter
    // presses.
    drive([&](Driver& d) {
        d.key(*ParseKeyChord("Enter"));
        d.run([&] { EXPECT_TRUE(SentToMain().empty()) << "nothing without a frame"; });
        d.key(*ParseKeyChord("Down"));
        d.key(*ParseKeyChord("Left"));
        d.run([&] { SentToMain().clear(); });
        d.key(*ParseKeyChord("Enter"));
        d.key(*ParseKeyChord("Right"));
        d.key(*ParseKeyChord("Ctrl+Enter"));
        d.run([&] {
            ASSERT_EQ(SentToMain().size(), 2u);
            EXPECT_EQ(SentToMain()[0].message, win::WM_LBUTTONDBLCLK);
            EXPECT_EQ(SentToMain()[0].lParam, win::MAKELONG(1, 0));
            EXPECT_EQ(SentToMain()[1].message, win::WM_RBUTTONDBLCLK);
            EXPECT_EQ(SentToMain()[1].lParam, win::MAKELONG(44, 0));
            EXPECT_EQ(View.CtrlDown, 0) << "released with the chord";
        });
    });
}

TEST_F(SelectionKeysTest, BusyIgnoresPressesAndPagingButNotHomeAndEnd) {
    createWindows(480, 400);
    showPage(NumberedItems(50));
    sendKey(win::VK_DOWN);
    Shell.Busy = 1;
    // Covers a line step, both paging keys and a letter search; each must leave item 0 selected.
    // The click below, at y 100, would fall on row 2.
    for (const win::UINT vk : {win::VK_DOWN, win::VK_NEXT, win::VK_PRIOR, win::UINT{'I'}}) {
        sendKey(vk);
        EXPECT_EQ(selectedIndex(), 0) << vk;
    }
    SendMessage(main_, win::WM_LBUTTONDOWN, 0, win::MAKELONG(100, 100));
    EXPECT_EQ(selectedIndex(), 0);
    sendKey(win::VK_END);
    EXPECT_EQ(selectedIndex(), 49);
    sendKey(win::VK_HOME);
    EXPECT_EQ(selectedIndex(), 0);
}

// A listing cut short leaves the page's count unset (or off); the list's own
// length bounds the selection then.
TEST_F(SelectionKeysTest, APageCountThatDisagreesWithTheListYieldsToIt) {
    // The list holds 6 items, so the counts tried are unset, slightly too large and far too large.
    // In each case the selection must end at index 5.
    for (const std::int32_t count : {0, 9, 500}) {
        SCOPED_TRACE(count);
        createWindows(480, 400);
        showPage(NumberedItems(6));
        // Overwritten only after showPage, then repainted, so that the view works with the wrong
        // count while the list itself is intact.
        Engine.CurrentPage->itemCount = count;
        win::InvalidateRect(main_, nullptr, win::TRUE);
        pump();
        EXPECT_EQ(View.PageRows, 0);
        sendKey(win::VK_END);
        EXPECT_EQ(selectedIndex(), 5);
        sendKey(win::VK_DOWN);
        EXPECT_EQ(selectedIndex(), 5);
        // y 380 works out as row 10, beyond both the list and the count of 9, and must still give
        // the last item.
        SendMessage(main_, win::WM_LBUTTONDOWN, 0, win::MAKELONG(100, 380));
        EXPECT_EQ(View.CurrentItem->index, 5);
        win::DestroyWindow(main_);
        pump();
    }
}

TEST_F(SelectionKeysTest, NothingHappensBeforeAPageIsShown) {
    createWindows(480, 400);
    // Down, End, Page Down and a letter would each select something on a loaded page. With no list
    // they must leave the frame hidden and CurrentItem null.
    for (const win::UINT vk : {win::VK_DOWN, win::VK_END, win::VK_NEXT, win::UINT{'A'}})
        sendKey(vk);
    SendMessage(main_, win::WM_LBUTTONDOWN, 0, win::MAKELONG(100, 30));
    EXPECT_EQ(View.SelectionShown, 0);
    EXPECT_EQ(View.CurrentItem, nullptr);
    // Ctrl is followed even without a page. sendKey leaves the key down, so the release is sent by
    // hand.
    sendKey(win::VK_CONTROL);
    EXPECT_EQ(View.CtrlDown, 1);
    SendMessage(main_, win::WM_KEYUP, win::VK_CONTROL, 0);
    EXPECT_EQ(View.CtrlDown, 0);
}

TEST_F(SelectionKeysTest, TheFrameIsDrawnDottedAndErasedAgain) {
    createWindows(480, 400);
    showPage(NumberedItems(3));
    sendKey(win::VK_DOWN);
    // A copy, because View.FocusRect moves on with the next Down while the old place still has to
    // be examined.
    const win::RECT frame = View.FocusRect;
    win::HDC dc = win::GetDC(main_);
    int dotted = 0;
    for (int x = frame.left; x < frame.right; ++x)
        dotted += win::GetPixel(dc, x, frame.top) != win::GetSysColor(win::COLOR_WINDOW);
    // Gaps between the dots keep the window colour, so only a third of the top edge has to differ
    // from it.
    EXPECT_GT(dotted, (frame.right - frame.left) / 3);
    sendKey(win::VK_DOWN);
    // After the frame has moved to the next row, not one pixel of the old top edge may remain.
    for (int x = frame.left; x < frame.right; ++x)
        ASSERT_EQ(win::GetPixel(dc, x, frame.top), win::GetSysColor(win::COLOR_WINDOW)) << x;
    win::ReleaseDC(main_, dc);
}

TEST_F(SelectionKeysTest, SelectionRedrawsTheDescriptorBoxWhileItIsOpen) {
    createWindows(480, 400);
    showPage(NumberedItems(3));
    checkDescriptorBox(true);
    // Clears the pending update, so that the area found afterwards can come only from
    // SetSelection. The same is done again once the box is closed, when the same call must ask for
    // no repaint.
    win::ValidateRect(descriptor_, nullptr);
    SetSelection(1, 1, -1);
    win::RECT update;
    EXPECT_TRUE(win::GetUpdateRect(descriptor_, &update, win::FALSE));
    checkDescriptorBox(false);
    win::ValidateRect(descriptor_, nullptr);
    SetSelection(1, 1, -1);
    EXPECT_FALSE(win::GetUpdateRect(descriptor_, &update, win::FALSE));
}

}  // namespace
