// The selection: the dotted frame around the selected row's text or its
// Gopher+ marker, and the single-row scrolling that keeps it a whole row.
#include "gopher/directory_page.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "views/view_context.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

void EraseFrameOnWindow() {
    win::HDC dc = win::GetDC(views::MainWindowHandle());
    EraseFocusFrame(dc);
    win::ReleaseDC(views::MainWindowHandle(), dc);
}

void ScrollTo(std::int32_t position, win::BOOL redraw) {
    win::SetScrollPos(views::MainWindowHandle(), win::SB_VERT, position, redraw);
}

// The last visible row a selection may take, counted over the whole client
// area (the status bar's strip included).
std::int32_t LastRow() {
    // With a client height of 400, a margin of 4 and rows of 18 this gives 396 / 18 - 1 = 21. A
    // row height still at 0 counts as 1 to avoid dividing by zero.
    win::RECT client;
    win::GetClientRect(views::MainWindowHandle(), &client);
    const int rowHeight = View.RowHeight > 0 ? View.RowHeight : 1;
    return (client.bottom - View.TopMargin - client.top) / rowHeight - 1;
}

// On a Gopher+ page an x from 0 up to the type icon picks the marker; -1, as most keys pass, picks
// the text. With rows of 18 and a margin of 4, row 2 spans 39 to 56 and row 3 starts at 57, so
// neighbouring frames do not overlap.
win::RECT FrameFor(std::int32_t row, int x) {
    win::RECT frame;
    frame.top = View.RowHeight * row + View.TopMargin - 1;
    frame.bottom = frame.top + View.RowHeight - 1;
    const DirectoryPage* page = views::CurrentPage();
    const bool gopherPlusPage = page && page->gopherPlus;
    const int textWidth = View.AveCharWidth * View.LongestText;
    if (gopherPlusPage && x >= 0 && x < View.TypeIconX) {
        frame.left = View.MarkerX - 4;
        frame.right = View.TypeIconX;
    } else if (gopherPlusPage) {
        frame.left = View.TypeIconX - 2;
        frame.right = textWidth + 2 * View.TypeIconX;
    } else {
        frame.left = View.TypeIconX - 2;
        frame.right = textWidth + 8 * View.MarkerX;
    }
    return frame;
}

}  // namespace

// Returns the row the frame ended on, which may differ from the one asked for, so callers that
// draw store it in SelectedRow. With draw 0 it only erases.
std::int32_t SetSelection(std::int32_t row, int draw, int x) {
    if (View.SelectionShown)
        EraseFrameOnWindow();
    if (!draw)
        return row;

    std::int32_t position = views::ScrollPosition();
    if (row < 0) {
        row = 0;
        if (position > 0) {
            ScrollTo(--position, win::FALSE);
            win::InvalidateRect(views::MainWindowHandle(), nullptr, win::TRUE);
        }
    }
    const std::int32_t last = LastRow();
    if (position + row < views::ItemCount()) {
        // Never above row 0, however short the window.
        while (row >= last && row > 0) {
            // Scrolling by one and lowering the row by one keeps the same item: position 10 and
            // row 22 with last at 21 end as 12 and 20.
            ScrollTo(++position, win::FALSE);
            --row;
            win::InvalidateRect(views::MainWindowHandle(), nullptr, win::TRUE);
        }
        ScrollTo(position, win::TRUE);
    } else {
        --row;
    }

    View.FocusRect = FrameFor(row, x);
    win::HDC dc = win::GetDC(views::MainWindowHandle());
    // DrawFocusRect inverts pixels, so a second call on the same rectangle removes the frame; the
    // old one therefore had to go first.
    win::DrawFocusRect(dc, &View.FocusRect);
    win::ReleaseDC(views::MainWindowHandle(), dc);
    View.SelectionShown = 1;
    if (views::DescriptorBoxChecked() && views::DescriptorBoxHandle())
        win::InvalidateRect(views::DescriptorBoxHandle(), nullptr, win::FALSE);
    return row;
}
