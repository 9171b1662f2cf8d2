/*
 * Checks how a directory page is painted by reading pixels back from the window and comparing them
 * with icons drawn on the window colour. A test creates the windows, shows a page of items and
 * then looks at the screen and at the layout values that painting left in View. RowY turns those
 * values into row positions, so the pixel checks depend on View being current. Tests that change a
 * setting, the scroll position or the item list afterwards must invalidate the window and pump
 * messages before they look again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/views/view_harness.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

const win::COLORREF kWindowColour = win::GetSysColor(win::COLOR_WINDOW);

// Window y of a row's top edge. With the default margin of 17 and row height of 34, row 2 starts
// at 17 + 2 * 34 = 85.
int RowY(int row) {
    return View.TopMargin + row * View.RowHeight;
}

// True when some pixel of the row's text area differs from the window colour.
bool TextDrawnAt(win::HWND window, int x, int row) {
    // Scans a block 40 pixels wide and RowHeight - 2 high. The flag in both loop conditions stops
    // the scan at the first differing pixel and still lets the DC be released below.
    win::HDC dc = win::GetDC(window);
    bool drawn = false;
    for (int dy = 0; dy < View.RowHeight - 2 && !drawn; ++dy) {
        for (int dx = 0; dx < 40 && !drawn; ++dx)
            drawn = win::GetPixel(dc, x + dx, RowY(row) + dy) != kWindowColour;
    }
    win::ReleaseDC(window, dc);
    return drawn;
}

// Checks the 32 pixel lines from the row's top, the height of an icon. x1 is exclusive: a type
// icon at 8 and text at 56 give the range 40 to 55.
bool ColumnBlank(win::HWND window, int x0, int x1, int row) {
    win::HDC dc = win::GetDC(window);
    bool blank = true;
    for (int y = RowY(row); y < RowY(row) + 32 && blank; ++y) {
        for (int x = x0; x < x1 && blank; ++x)
            blank = win::GetPixel(dc, x, y) == kWindowColour;
    }
    win::ReleaseDC(window, dc);
    return blank;
}

using DirectoryPaintTest = ViewTest;

// Text starts 48 pixels right of the type icon on both kinds of page: 32 for the icon and 16 of
// gap. A Gopher+ page moves both 36 pixels right, which leaves room for the marker at x = 8.
struct LayoutCase {
    int gopherPlusPage;
    int typeIconX;
    int textX;
};

TEST_F(DirectoryPaintTest, RowsIconsAndMarkersStandWhereTheLayoutSays) {
    for (const LayoutCase c : {LayoutCase{0, 8, 56}, LayoutCase{1, 44, 92}}) {
        SCOPED_TRACE(c.gopherPlusPage);
        createWindows();
        showPage({{'1', "A directory", "gopher.test", 1}, {'0', "A text"}, {'7', "A search"}},
                 c.gopherPlusPage);
        EXPECT_EQ(View.MarkerX, 8);
        EXPECT_EQ(View.TypeIconX, c.typeIconX);
        EXPECT_EQ(View.RowHeight, 34);
        EXPECT_EQ(View.TopMargin, 17);

        EXPECT_EQ(ScreenSquare(main_, c.typeIconX, RowY(0)),
                  IconPixels(kDirectoryIcon, kWindowColour));
        EXPECT_EQ(ScreenSquare(main_, c.typeIconX, RowY(1)),
                  IconPixels(kTextFileIcon, kWindowColour));
        EXPECT_EQ(ScreenSquare(main_, c.typeIconX, RowY(2)),
                  IconPixels(kIndexSearchIcon, kWindowColour));
        if (c.gopherPlusPage) {
            EXPECT_EQ(ScreenSquare(main_, 8, RowY(0)),
                      IconPixels(kGopherPlusMarkerIcon, kWindowColour));
            // Row 1 is an item without the marker, so its marker column must stay empty up to the
            // type icon.
            EXPECT_TRUE(ColumnBlank(main_, 0, c.typeIconX, 1));
        }
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(TextDrawnAt(main_, c.textX, row)) << row;
            EXPECT_TRUE(ColumnBlank(main_, c.typeIconX + 32, c.textX, row)) << row;
        }
        // The length in characters of "A directory", the longest of the three texts.
        EXPECT_EQ(View.LongestText, 11);
        // The next case creates its windows anew, so these are destroyed and their remaining
        // messages handled first.
        win::DestroyWindow(main_);
        pump();
    }
}

TEST_F(DirectoryPaintTest, CaptionBecomesThePageTitle) {
    createWindows();
    showPage(NumberedItems(2), 0, "gopher.test", "Floodgap home");
    char caption[64];
    win::GetWindowText(main_, caption, sizeof caption);
    EXPECT_STREQ(caption, "Floodgap home");
}

TEST_F(DirectoryPaintTest, UnknownTypeHasNoIconAndMarkerHidesUnderTypeIconOnPlainPage) {
    createWindows();
    showPage({{'+', "Odd type"}, {'0', "Plus item", "gopher.test", 1}});
    // Blank up to x = 48 on a plain page, where the type icon would stand at 8 and the text begins
    // at 56.
    EXPECT_TRUE(ColumnBlank(main_, 0, View.TypeIconX + 40, 0));
    // On a plain page marker and type icon share x = 8. The whole square must match the text file
    // icon, so no part of a marker may show through.
    EXPECT_EQ(ScreenSquare(main_, 8, RowY(1)), IconPixels(kTextFileIcon, kWindowColour));
}

TEST_F(DirectoryPaintTest, ListThatFitsHasNoScrollBarAndLongListHasOne) {
    createWindows(480, 400);
    showPage(NumberedItems(5));
    // PageRows stays 0 while the list fits, so it is not a count of visible rows in that case.
    EXPECT_EQ(View.PageRows, 0);
    EXPECT_EQ(View.ScrollBarShown, 0);
    EXPECT_EQ(win::GetWindowLong(main_, win::GWL_STYLE) & win::WS_VSCROLL, 0);

    showPage(NumberedItems(50));
    win::RECT client;
    win::GetClientRect(main_, &client);
    // Whole rows that fit, with 17 as the top margin and 34 as the row height. A client height of
    // 365 gives 306 / 34 = 9 rows and a scroll maximum of 41, the position at which the last item
    // stands in the last row.
    const int rows = (client.bottom - 42 - 17) / 34;
    EXPECT_EQ(View.PageRows, rows);
    EXPECT_EQ(View.ScrollBarShown, 1);
    int minimum = -1;
    int maximum = -1;
    win::GetScrollRange(main_, win::SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 50 - rows);
    EXPECT_NE(win::GetWindowLong(main_, win::GWL_STYLE) & win::WS_VSCROLL, 0);
}

TEST_F(DirectoryPaintTest, ScrolledListStartsAtTheScrollPositionAndEndsWithTheList) {
    createWindows();
    std::vector<ItemRow> items = NumberedItems(40, '1');
    for (int i = 30; i < 40; ++i)
        items[static_cast<std::size_t>(i)].type = '0';
    showPage(items);
    ASSERT_GT(View.PageRows, 0);
    const int last = 40 - View.PageRows;
    win::SetScrollPos(main_, win::SB_VERT, last, win::TRUE);
    // SetScrollPos moves the scroll bar but does not repaint the client area, so the list has to
    // be invalidated separately.
    win::InvalidateRect(main_, nullptr, win::TRUE);
    pump();
    // Row r shows item last + r: directories up to item 29, texts from 30.
    for (int row = 0; row < View.PageRows; ++row) {
        const int icon = last + row < 30 ? 251 : 250;
        EXPECT_EQ(ScreenSquare(main_, 8, RowY(row)), IconPixels(icon, kWindowColour)) << row;
    }
    EXPECT_EQ(View.LongestText, 7);
}

TEST_F(DirectoryPaintTest, PageWithoutItemsShowsTheBusyNoticeAndKeepsTheLayout) {
    createWindows();
    showPage(NumberedItems(3), 1);
    // A copy by value, taken before the repaint without items, which must leave these fields
    // unchanged.
    const ViewState before = View;
    ReleaseItemList(Engine.CurrentItems);
    // Cleared before messages are pumped, so that painting finds no list instead of one that has
    // been released.
    Engine.CurrentItems = nullptr;
    win::InvalidateRect(main_, nullptr, win::TRUE);
    pump();
    EXPECT_EQ(View.TypeIconX, before.TypeIconX);
    EXPECT_EQ(View.RowHeight, before.RowHeight);
    EXPECT_EQ(View.LongestText, before.LongestText);
    EXPECT_EQ(ScreenSquare(main_, View.MarkerX, View.TopMargin),
              IconPixels(kErrorIcon, kWindowColour));
    // The notice keeps the spacing of a normal row: its text begins 48 pixels right of its icon.
    EXPECT_TRUE(TextDrawnAt(main_, View.MarkerX + 48, 0));
}

TEST_F(DirectoryPaintTest, DisplayLinksMarksDirectoriesOnOtherHostsAndLowersBothHosts) {
    Settings.DisplayLinks = 1;
    createWindows();
    showPage({{'1', "Same host", "Gopher.TEST"}, {'1', "Elsewhere", "other.test"}, {'0', "Doc"}}, 0,
             "GOPHER.test");
    // Item host and page host differ in letter case and still count as the same host, so the
    // ordinary directory icon is expected. Both stored names must be lower case afterwards.
    EXPECT_EQ(ScreenSquare(main_, 8, RowY(0)), IconPixels(kDirectoryIcon, kWindowColour));
    EXPECT_EQ(ScreenSquare(main_, 8, RowY(1)), IconPixels(kDirectoryElsewhereIcon, kWindowColour));
    EXPECT_EQ(Engine.CurrentItems->host(), "gopher.test");
    EXPECT_EQ(Engine.CurrentPage->host.view(), "gopher.test");

    // With the setting off, a repaint alone must bring back the ordinary icon for the directory on
    // the other host.
    Settings.DisplayLinks = 0;
    win::InvalidateRect(main_, nullptr, win::TRUE);
    pump();
    EXPECT_EQ(ScreenSquare(main_, 8, RowY(1)), IconPixels(kDirectoryIcon, kWindowColour));
}

TEST_F(DirectoryPaintTest, LargeFontGrowsTheRows) {
    // The old font is deleted before its handle is overwritten, as nothing here could free it
    // later.
    win::DeleteObject(Settings.ViewFont);
    // A negative height asks for a character height of 48 pixels without internal leading, which
    // pushes the line height past the usual 34.
    Settings.ViewFont = win::CreateFont(-48, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    createWindows();
    showPage(NumberedItems(3));
    win::HDC dc = win::GetDC(main_);
    win::HGDIOBJ previous = win::SelectObject(dc, Settings.ViewFont);
    win::TEXTMETRIC metrics;
    win::GetTextMetrics(dc, &metrics);
    win::SelectObject(dc, previous);
    win::ReleaseDC(main_, dc);
    // Guards the test's premise: with a line height of 34 or less, the rows would have no reason
    // to grow.
    ASSERT_GT(metrics.tmHeight + metrics.tmExternalLeading, 34);
    EXPECT_EQ(View.RowHeight, metrics.tmHeight + metrics.tmExternalLeading);
    EXPECT_EQ(View.TopMargin, View.RowHeight / 2);
    EXPECT_EQ(ScreenSquare(main_, 8, RowY(2)), IconPixels(kDirectoryIcon, kWindowColour));
}

TEST_F(DirectoryPaintTest, ShowingOrHidingTheScrollBarRepaintsTheStatusBar) {
    createWindows();
    showPage(NumberedItems(3));
    // Empties the status bar's update region, paints the directory directly and reports whether
    // that invalidated the bar again. No messages are pumped in between, so the region is still
    // there to be read.
    const auto paintAndCheckBar = [this] {
        win::ValidateRect(bar_, nullptr);
        win::HDC dc = win::GetDC(main_);
        PaintDirectory(Engine.CurrentPage, dc);
        win::ReleaseDC(main_, dc);
        win::RECT update;
        return win::GetUpdateRect(bar_, &update, win::FALSE) != 0;
    };
    EXPECT_FALSE(paintAndCheckBar()) << "still hidden";
    // Pretends that the bar was visible at the last paint. The three items need none, so painting
    // sees a change from shown to hidden.
    View.ScrollBarShown = 1;
    EXPECT_TRUE(paintAndCheckBar()) << "hidden now";

    showPage(NumberedItems(60));
    EXPECT_FALSE(paintAndCheckBar()) << "still shown";
    // The reverse case: 60 items need the scroll bar while the flag claims that it is hidden.
    View.ScrollBarShown = 0;
    EXPECT_TRUE(paintAndCheckBar()) << "shown now";
}

}  // namespace
