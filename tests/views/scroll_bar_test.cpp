/*
 * Drives the main window's vertical scroll bar and mouse wheel, then checks the list in three
 * ways: the bar's position, the selection fields of View, and the pixels on screen. The fixture
 * shows 50 items whose icons alternate, so the icon drawn in a row tells whether an even or an odd
 * item is there. Table-driven tests put the list in a start state with selectAt, send one message,
 * pump the paint and compare. The last two tests use real mouse input through the Driver instead
 * of sent messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "tests/views/view_harness.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

using win::automation::Driver;

const win::COLORREF kWindowColour = win::GetSysColor(win::COLOR_WINDOW);

// Directories at even indices, texts at odd ones: a row's icon tells which
// item it shows.
std::vector<ItemRow> AlternatingItems(int n) {
    std::vector<ItemRow> items = NumberedItems(n);
    for (int i = 1; i < n; i += 2)
        items[static_cast<std::size_t>(i)].type = '0';
    return items;
}

// Mirrors AlternatingItems: odd indices, the texts, show icon 250 and even ones, the directories,
// icon 251. The two must change together.
int IconOfIndex(int index) {
    return index % 2 ? 250 : 251;
}

class ScrollBarTest : public ViewTest {
  protected:
    // With 50 items and 10 whole rows the last scroll position is 50 - 10 = 40, the limit the
    // tables below count on. The assertion stops a test early if the window size or row height no
    // longer gives 10 rows.
    void SetUp() override {
        ViewTest::SetUp();
        createWindows(480, 400);
        showPage(AlternatingItems(50));
        ASSERT_EQ(View.PageRows, 10);
    }

    // SetScrollPos moves only the bar and sends no WM_VSCROLL, so the window is invalidated to
    // make the list repaint at the new position. The selection follows once that paint is done.
    // SetSelection returns the row, and the caller has to store it in View.SelectedRow itself.
    void selectAt(std::int32_t position, std::int32_t row) {
        win::SetScrollPos(main_, win::SB_VERT, position, win::TRUE);
        win::InvalidateRect(main_, nullptr, win::TRUE);
        pump();
        View.SelectedRow = SetSelection(row, 1, -1);
        pump();
    }

    // Compares the icon at x 8 of each whole row with the icon its item should have. Because icons
    // alternate, this tells even offsets from odd ones; scrollPos gives the exact position.
    void expectRowsShowFrom(std::int32_t first) {
        // The frame's lower edge crosses the icon's last line of pixels.
        const auto aboveFrame = [](std::vector<std::uint32_t> pixels) {
            // Squares are 32 by 32 pixels stored line by line, so keeping 31 * 32 of them cuts off
            // the bottom line.
            pixels.resize(31 * 32);
            return pixels;
        };
        for (int row = 0; row < View.PageRows; ++row) {
            const bool same =
                aboveFrame(ScreenSquare(main_, 8, View.TopMargin + row * View.RowHeight)) ==
                aboveFrame(IconPixels(IconOfIndex(first + row), kWindowColour));
            EXPECT_TRUE(same) << "row " << row << " should show item " << first + row;
        }
    }
};

// One scroll message with the state before and after it. The thumb value matters to the two thumb
// codes and is 0 for the others; shown is the expected View.SelectionShown, 1 with a frame and 0
// without.
struct ScrollCase {
    const char* name;
    win::UINT code;
    std::int32_t thumb;
    std::int32_t startPosition;
    std::int32_t startRow;
    std::int32_t position;
    int shown;
    std::int32_t row;
};

TEST_F(ScrollBarTest, ScrollCodesMoveTheListAndKeepOrDropTheFrame) {
    // Line steps keep the item: from position 0, row 3, the list moves to 1 and the row to 2.
    // Longer jumps keep the screen row instead, and the frame survives only a short one: 5 to 0
    // and 35 to 40 keep it, while 0 to 10 and 20 to 0 drop it. A dropped frame leaves SelectedRow
    // unchanged.
    const ScrollCase cases[] = {
        {"line down keeps the item", win::SB_LINEDOWN, 0, 0, 3, 1, 1, 2},
        {"line down at the end", win::SB_LINEDOWN, 0, 40, 3, 40, 1, 3},
        {"line up keeps the item", win::SB_LINEUP, 0, 5, 3, 4, 1, 4},
        {"line up at the top", win::SB_LINEUP, 0, 0, 3, 0, 1, 3},
        {"page down drops the frame", win::SB_PAGEDOWN, 0, 0, 3, 10, 0, 3},
        {"page down at the end", win::SB_PAGEDOWN, 0, 40, 3, 40, 1, 3},
        {"page up clamped to the top keeps the row", win::SB_PAGEUP, 0, 5, 3, 0, 1, 3},
        {"thumb near keeps the screen row", win::SB_THUMBTRACK, 2, 0, 5, 2, 1, 5},
        {"thumb far drops the frame", win::SB_THUMBTRACK, 30, 0, 5, 30, 0, 5},
        {"thumb dropped", win::SB_THUMBPOSITION, 4, 0, 5, 4, 1, 5},
        {"top drops a far frame", win::SB_TOP, 0, 20, 2, 0, 0, 2},
        {"bottom keeps a near frame", win::SB_BOTTOM, 0, 35, 8, 40, 1, 8},
        {"end of a press keeps the frame", win::SB_ENDSCROLL, 0, 7, 4, 7, 1, 4},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        selectAt(c.startPosition, c.startRow);
        ASSERT_EQ(View.SelectedRow, c.startRow);
        win::SendMessage(main_, win::WM_VSCROLL, c.code, win::MAKESCROLLLPARAM(c.thumb, 0));
        pump();
        EXPECT_EQ(scrollPos(), c.position);
        EXPECT_EQ(View.SelectionShown, c.shown);
        EXPECT_EQ(View.SelectedRow, c.row);
        if (c.code != win::SB_THUMBPOSITION)
            expectRowsShowFrom(c.position);
    }
}

struct WheelCase {
    const char* name;
    int delta;
    std::int32_t startPosition;
    std::int32_t startRow;
    std::int32_t position;
    int shown;
    std::int32_t row;
};

TEST_F(ScrollBarTest, TheWheelTakesThreeLineStepsANotch) {
    // A notch is three lines and the row moves against the list: position 0, row 5 becomes 3 and
    // 2. Clamping shortens both moves alike, so 39, row 4 becomes 40, row 3. An item that leaves
    // the top gets a negative row, 1 - 3 = -2, and loses its frame.
    const WheelCase cases[] = {
        {"a notch away keeps the item", -win::WHEEL_DELTA, 0, 5, 3, 1, 2},
        {"a notch back keeps the item", win::WHEEL_DELTA, 10, 2, 7, 1, 5},
        {"two notches at once", -2 * win::WHEEL_DELTA, 0, 8, 6, 1, 2},
        {"an item scrolled off the top drops the frame", -win::WHEEL_DELTA, 0, 1, 3, 0, -2},
        {"near the end stops at the end", -win::WHEEL_DELTA, 39, 4, 40, 1, 3},
        {"near the top stops at the top", win::WHEEL_DELTA, 1, 4, 0, 1, 5},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        selectAt(c.startPosition, c.startRow);
        win::SendMessage(
            main_, win::WM_MOUSEWHEEL,
            win::MAKELONG(0, static_cast<win::WORD>(static_cast<std::int16_t>(c.delta))), 0);
        pump();
        EXPECT_EQ(scrollPos(), c.position);
        EXPECT_EQ(View.SelectionShown, c.shown);
        EXPECT_EQ(View.SelectedRow, c.row);
        expectRowsShowFrom(c.position);
    }
}

TEST_F(ScrollBarTest, TheWheelLeavesAListThatFitsAlone) {
    showPage(AlternatingItems(5));
    // PageRows is 0 when the whole list fits, which is the state in which the wheel must change
    // neither position nor selection.
    ASSERT_EQ(View.PageRows, 0);
    selectAt(0, 2);
    win::SendMessage(main_, win::WM_MOUSEWHEEL, win::MAKELONG(0, static_cast<win::WORD>(-120)), 0);
    pump();
    EXPECT_EQ(scrollPos(), 0);
    EXPECT_EQ(View.SelectionShown, 1);
    EXPECT_EQ(View.SelectedRow, 2);
}

TEST_F(ScrollBarTest, LineDownMovesThePixelsAndPaintsOnlyTheNewRow) {
    selectAt(0, 0);
    win::SendMessage(main_, win::WM_VSCROLL, win::SB_LINEDOWN, 0);
    win::RECT update;
    // Read before pump, while the strip is still waiting for its paint. An update area that starts
    // one row height above the client's bottom shows that the other rows were moved, not
    // invalidated.
    ASSERT_TRUE(win::GetUpdateRect(main_, &update, win::FALSE));
    win::RECT client;
    win::GetClientRect(main_, &client);
    EXPECT_EQ(update.top, client.bottom - View.RowHeight);
    pump();
    expectRowsShowFrom(1);
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheBottomShowsTheLastItems) {
    win::RECT client;
    win::GetClientRect(main_, &client);
    // The client area excludes the scroll bar, so the bar's centre lies half a bar width beyond
    // client.right. At position 0 the thumb begins right under the top arrow, hence arrow + 4 to
    // grab it.
    const int barX = client.right + win::GetSystemMetrics(win::SM_CXVSCROLL) / 2;
    const int arrow = win::GetSystemMetrics(win::SM_CYVSCROLL);
    const win::POINT thumb = screenPoint(barX, arrow + 4);
    // Ending 40 pixels below the client area pulls the thumb past its limit, so the position must
    // stop at 40.
    const win::POINT bottom = screenPoint(barX, client.bottom + 40);
    drive([&](Driver& d) {
        ASSERT_TRUE(d.drag(thumb.x, thumb.y, bottom.x, bottom.y));
        d.run([&] {
            EXPECT_EQ(scrollPos(), 40);
            expectRowsShowFrom(40);
        });
    });
}

TEST_F(ScrollBarTest, ClickingTheArrowsScrollsByLines) {
    win::RECT client;
    win::GetClientRect(main_, &client);
    const int barX = client.right + win::GetSystemMetrics(win::SM_CXVSCROLL) / 2;
    const int arrow = win::GetSystemMetrics(win::SM_CYVSCROLL);
    const win::POINT down = screenPoint(barX, client.bottom - arrow / 2);
    const win::POINT up = screenPoint(barX, arrow / 2);
    drive([&](Driver& d) {
        d.click(down.x, down.y);
        d.click(down.x, down.y);
        d.run([&] {
            EXPECT_EQ(scrollPos(), 2);
            expectRowsShowFrom(2);
        });
        d.click(up.x, up.y);
        d.run([&] {
            EXPECT_EQ(scrollPos(), 1);
            expectRowsShowFrom(1);
        });
    });
}

}  // namespace
