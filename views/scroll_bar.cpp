// The main window's vertical scroll bar moves the list. Line steps keep the
// frame on its item; other moves keep it on its screen row while that item
// is still in view, and drop it otherwise. The wheel takes line steps.
#include <cstdlib>

#include "platform/user/user.h"
#include "views/view_context.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
};

void InvalidateList(win::HWND hwnd) {
    win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

// The margin above row 0 stays out of the move: the row leaving the top
// would otherwise leave its lower part there, where a full repaint draws
// nothing.
void MoveContentsUp(win::HWND hwnd, std::int32_t rows) {
    win::RECT rowsArea;
    win::GetClientRect(hwnd, &rowsArea);
    rowsArea.top = View.TopMargin;
    win::ScrollWindow(hwnd, 0, -rows * View.RowHeight, nullptr, &rowsArea);
}

// The new position for code, with its repainting done.
std::int32_t Scroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, std::int32_t position,
                    ScrollRange range) {
    std::int32_t next = position;
    switch (code) {
        case win::SB_LINEUP:
            next = position - 1;
            if (next < range.minimum) {
                next = range.minimum;
            } else {
                ++View.SelectedRow;
                InvalidateList(hwnd);
            }
            win::SetScrollPos(hwnd, win::SB_VERT, next, win::TRUE);
            return next;
        case win::SB_LINEDOWN:
            next = position + 1;
            if (next > range.maximum) {
                next = range.maximum;
            } else {
                --View.SelectedRow;
                MoveContentsUp(hwnd, 1);
            }
            win::SetScrollPos(hwnd, win::SB_VERT, next, win::TRUE);
            return next;
        case win::SB_PAGEUP:
        case win::SB_PAGEDOWN:
            next = code == win::SB_PAGEUP ? position - View.PageRows : position + View.PageRows;
            if (next < range.minimum)
                next = range.minimum;
            else if (next > range.maximum)
                next = range.maximum;
            else
                View.SelectionShown = 0;
            win::SetScrollPos(hwnd, win::SB_VERT, next, win::TRUE);
            InvalidateList(hwnd);
            return next;
        case win::SB_THUMBPOSITION:
            win::SetScrollPos(hwnd, win::SB_VERT, win::GET_SCROLL_POS(lParam), win::TRUE);
            return win::GetScrollPos(hwnd, win::SB_VERT);
        case win::SB_THUMBTRACK:
            win::SetScrollPos(hwnd, win::SB_VERT, win::GET_SCROLL_POS(lParam), win::TRUE);
            next = win::GetScrollPos(hwnd, win::SB_VERT);
            if (next > position)
                MoveContentsUp(hwnd, next - position);
            else if (next < position)
                InvalidateList(hwnd);
            return next;
        case win::SB_TOP:
        case win::SB_BOTTOM:
            next = code == win::SB_TOP ? range.minimum : range.maximum;
            win::SetScrollPos(hwnd, win::SB_VERT, next, win::TRUE);
            InvalidateList(hwnd);
            return next;
        default:
            // SB_ENDSCROLL after every press: the frame comes back below.
            return position;
    }
}

}  // namespace

void ViewScroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam) {
    SetSelection(View.SelectedRow, 0, -1);
    ScrollRange range;
    win::GetScrollRange(hwnd, win::SB_VERT, &range.minimum, &range.maximum);
    const std::int32_t position = win::GetScrollPos(hwnd, win::SB_VERT);
    const std::int32_t selected = position + View.SelectedRow;

    const std::int32_t next = Scroll(hwnd, code, lParam, position, range);
    if (selected < next || selected > next + View.PageRows)
        View.SelectionShown = 0;
    if (View.SelectionShown)
        View.SelectedRow = SetSelection(View.SelectedRow, 1, -1);
}

void ViewWheel(win::HWND hwnd, win::WPARAM wParam) {
    const int lines = win::WheelLines(win::WheelDelta(wParam), &View.WheelRest);
    // A list that fits has nothing to scroll, and no selection to disturb.
    if (!views::PageShown() || View.PageRows == 0)
        return;
    for (int i = 0; i < std::abs(lines); ++i)
        ViewScroll(hwnd, lines > 0 ? win::SB_LINEUP : win::SB_LINEDOWN, 0);
}
