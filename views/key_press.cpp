// The list's keys: selection movement, the letter search and Enter.
#include "gopher/gopher_item.h"
#include "gopher/item_types.h"
#include "views/item_cursor.h"
#include "views/view_context.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

// 1 while the last frame stood in the marker column (also before any
// frame), the text column otherwise.
int ColumnX() {
    // SetSelection puts a text frame's left edge at TypeIconX - 2, so adding 2 gives exactly
    // TypeIconX and the test fails; a marker frame has to start further left to pass it.
    return View.FocusRect.left + 2 < View.TypeIconX ? 1 : View.TypeIconX;
}

void ScrollTo(win::HWND hwnd, std::int32_t position) {
    win::SetScrollPos(hwnd, win::SB_VERT, position, win::TRUE);
    win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

// Up and Down go through the mouse-press path at row s.
void PressRow(win::HWND hwnd, std::int32_t row) {
    const int y = View.RowHeight * row + View.TopMargin;
    win::SendMessage(hwnd, win::WM_RBUTTONDOWN, 0,
                     win::MAKELONG(static_cast<win::WORD>(ColumnX()), static_cast<win::WORD>(y)));
}

bool Scrollable() {
    return View.PageRows > 0;
}

// The target is an item index, not a row. With position 50, row 5 and 20 rows a page it is 35; the
// list scrolls to 15 and the frame goes to row 20. The position is read again because the scroll
// bar may clamp what ScrollTo asked for.
void PageUp(win::HWND hwnd) {
    if (!Scrollable()) {
        View.SelectedRow = SetSelection(0, 1, -1);
        return;
    }
    const std::int32_t position = views::ScrollPosition();
    std::int32_t target = position + View.SelectedRow - View.PageRows;
    if (target < 0)
        target = 0;
    const std::int32_t top = target - View.PageRows;
    ScrollTo(hwnd, top > 0 ? top : 0);
    View.SelectedRow = SetSelection(target - views::ScrollPosition(), 1, -1);
}

// The target may equal the item count, one past the last item; SetSelection then steps back one
// row. In a list of 10 that fits the window, row 10 becomes row 9.
void PageDown(win::HWND hwnd) {
    const std::int32_t count = views::ItemCount();
    if (!Scrollable()) {
        View.SelectedRow = SetSelection(count, 1, -1);
        return;
    }
    const std::int32_t position = views::ScrollPosition();
    std::int32_t target = position + View.SelectedRow + View.PageRows - 1;
    if (target > count)
        target = count;
    const std::int32_t top = target - View.PageRows;
    ScrollTo(hwnd, top > 0 ? top : 0);
    View.SelectedRow = SetSelection(target - views::ScrollPosition(), 1, -1);
}

void End(win::HWND hwnd) {
    const std::int32_t count = views::ItemCount();
    if (Scrollable())
        ScrollTo(hwnd, count - View.PageRows);
    View.SelectedRow = SetSelection(count - views::ScrollPosition(), 1, -1);
}

void Home(win::HWND hwnd) {
    if (Scrollable())
        ScrollTo(hwnd, 0);
    View.SelectedRow = SetSelection(0, 1, -1);
}

// Row -1 is let through while the list is scrolled down, since an item still lies above; at
// position 0 it becomes row 0.
void Up(win::HWND hwnd) {
    std::int32_t row = View.SelectedRow - 1;
    if (views::ScrollPosition() + row < 0)
        row = 0;
    PressRow(hwnd, row);
}

void Down(win::HWND hwnd) {
    std::int32_t row = View.SelectionShown ? View.SelectedRow + 1 : 0;
    const std::int32_t position = views::ScrollPosition();
    if (position + row > views::ItemCount() - 1)
        row = views::ItemCount() - 1 - position;
    PressRow(hwnd, row);
}

// The message carries the column but no row, as y is 0; the button tells a plain Enter from one
// with Ctrl held.
void Enter(win::HWND hwnd) {
    if (!View.SelectionShown)
        return;
    win::SendMessage(hwnd, View.CtrlDown ? win::WM_RBUTTONDBLCLK : win::WM_LBUTTONDBLCLK, 0,
                     win::MAKELONG(static_cast<win::WORD>(ColumnX()), 0));
}

// Folds 'a'-'z' onto the key codes; bytes from 0x80 up are negative and never match.
int SearchKeyOf(char first) {
    // 'g' (103) becomes 71, 'G'. Punctuation between the two cases lands below 'A' and that after
    // 'z' above 'Z', so neither can pass for a letter key.
    int c = static_cast<signed char>(first);
    if (c > 'Z')
        c -= 32;
    return c;
}

void LetterSearch(win::WPARAM key) {
    const std::int32_t position = views::ScrollPosition();
    const std::int32_t count = views::ItemCount();
    std::int32_t row = View.SelectedRow + 1;
    // ItemAt gives the last item for an index past the end, so a search from the last row has to
    // stop here rather than test that item again.
    if (position + row >= count)
        return;
    for (const GopherItem* item = views::ItemAt(position + row); item; item = item->next, ++row) {
        if (position + row >= count)
            return;
        if (SearchKeyOf(item->display()[0]) == static_cast<int>(key)) {
            View.SelectedRow = SetSelection(row, 1, -1);
            return;
        }
    }
}

void SelectionKey(win::HWND hwnd, win::WPARAM key) {
    switch (key) {
        case win::VK_PRIOR:
            if (!views::Busy())
                PageUp(hwnd);
            break;
        case win::VK_NEXT:
            if (!views::Busy())
                PageDown(hwnd);
            break;
        case win::VK_END:
            End(hwnd);
            break;
        case win::VK_HOME:
            Home(hwnd);
            break;
        case win::VK_LEFT:
            if (View.CurrentItem && View.CurrentItem->gopherPlus)
                View.SelectedRow = SetSelection(View.SelectedRow, 1, 1);
            break;
        case win::VK_UP:
            Up(hwnd);
            break;
        case win::VK_RIGHT:
            View.SelectedRow = SetSelection(View.SelectedRow, 1, View.TypeIconX);
            break;
        case win::VK_DOWN:
            Down(hwnd);
            break;
        default:
            if (key >= 'A' && key <= 'Z' && !views::Busy())
                LetterSearch(key);
            break;
    }
}

}  // namespace

void ViewKeyDown(win::HWND hwnd, win::WPARAM virtualKey) {
    if (virtualKey == win::VK_CONTROL) {
        View.CtrlDown = 1;
    } else if (virtualKey == win::VK_RETURN) {
        Enter(hwnd);
    } else if (views::PageShown() && views::HasItems()) {
        SelectionKey(hwnd, virtualKey);
    }
    if (!views::PageShown())
        return;
    // The row may have moved, so the current item and the help context are taken afresh after a
    // key; an empty list gives null and leaves both as they were.
    if (GopherItem* item = views::ItemAt(views::ScrollPosition() + View.SelectedRow)) {
        View.CurrentItem = item;
        View.HelpContext = static_cast<win::DWORD>(ItemTypeIndex(item->type));
    }
}

void ViewKeyUp(win::HWND, win::WPARAM virtualKey) {
    if (virtualKey == win::VK_CONTROL)
        View.CtrlDown = 0;
}

void ReadCtrlState() {
    // A negative GetKeyState means the key is down. Reading it corrects CtrlDown after a Ctrl
    // press or release that went to another window.
    View.CtrlDown = win::GetKeyState(win::VK_CONTROL) < 0 ? 1 : 0;
}
