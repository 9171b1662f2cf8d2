// The "LISTBOX" class: single and multiple selection, notifications to the
// parent, a window scroll bar over 32-bit positions, and the drop-down list
// of a combo box, which is the same list in a pop-up window.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/control_constants.h"
#include "platform/controls/list_model.h"

namespace win::controls {

namespace {

// State of one list window, fetched by ListProc for each message. itemHeight must stay at least 1,
// since row calculations divide by it.
struct ListState {
    ListModel model;
    HFONT font = nullptr;
    int itemHeight = 1;
    bool dropDown = false;  // a combo box's pop-up list: no focus, no notifications
    bool wantsBar = false;  // created with WS_VSCROLL
    bool barShown = false;
    bool redraw = true;     // WM_SETREDRAW
    bool tracking = false;  // the mouse is captured after a press
    int wheelRest = 0;      // a fine wheel's turn short of a whole line
};

// Both conditions are checked in one place, so callers can report events without asking what kind
// of list this is.
bool Notifies(HWND hwnd, const ListState* s) {
    return !s->dropDown && (StyleOf(hwnd) & LBS_NOTIFY) != 0;
}

void Notify(HWND hwnd, const ListState* s, WORD code) {
    if (Notifies(hwnd, s))
        NotifyParent(hwnd, code);
}

int VisibleRows(HWND hwnd, const ListState* s) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Counts whole rows only: a client area 50 high with rows of 16 gives 3. The minimum of 1
    // keeps scrolling and paging sums sensible in a window shorter than one row.
    return std::max(1, (client.bottom - client.top) / s->itemHeight);
}

// Brings the scroll bar and the screen into line with the model, and so follows changes to the
// model. While redraw is off it does nothing; WM_SETREDRAW calls it again when drawing is turned
// back on, which catches up on everything at once.
void Refresh(HWND hwnd, ListState* s) {
    if (!s->redraw)
        return;
    const int rows = VisibleRows(hwnd, s);
    const int count = s->model.count();
    if (s->wantsBar) {
        const bool needed = count > rows || (StyleOf(hwnd) & LBS_DISABLENOSCROLL);
        if (needed != s->barShown) {
            // Recorded before ShowScrollBar, because showing or hiding the bar resizes the client
            // area, and a WM_SIZE arriving during the call would enter Refresh again. That inner
            // call then finds the state already settled.
            s->barShown = needed;
            ShowScrollBar(hwnd, SB_VERT, needed);
        }
        // The highest position is the last top that still fills the page: 10 entries and 4 rows
        // give 0 to 6. The range is set without drawing, so the bar is painted once, by
        // SetScrollPos.
        SetScrollRange(hwnd, SB_VERT, 0, std::max(0, count - rows), FALSE);
        SetScrollPos(hwnd, SB_VERT, s->model.topIndex(), TRUE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void MeasureItems(HWND hwnd, ListState* s) {
    s->itemHeight = std::max(1, ControlFontMetrics(hwnd, s->font).tmHeight);
}

// Without LBS_NOINTEGRALHEIGHT the list shrinks to whole rows, as the original's.
void FitIntegralHeight(HWND hwnd, const ListState* s) {
    if (s->dropDown || (StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT))
        return;
    RECT client;
    RECT window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    // A client height of 100 with rows of 16 leaves 4 over. That is taken off the outer window
    // height, so the borders keep their size.
    const int extra = client.bottom % s->itemHeight;
    // A client area shorter than one row is left alone, as trimming it would leave no height at
    // all.
    if (extra == 0 || client.bottom < s->itemHeight)
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left,
                 window.bottom - window.top - extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Binary search for the place after the last entry that is not greater than text, so equal strings
// keep the order they were added in. It relies on the list already being in this order. Adding "c"
// to "a", "c", "c" tries entry 1, then entry 2, and returns 3.
int SortedPosition(const ListModel& m, std::string_view text) {
    int low = 0;
    int high = m.count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const std::string_view t = m.text(mid);
        const std::size_t n = std::min(t.size(), text.size());
        int order = strncasecmp(t.data(), text.data(), n);
        // The common part is equal, so the shorter string sorts first: "ab" comes before "abc".
        if (order == 0)
            order = t.size() < text.size() ? -1 : t.size() > text.size() ? 1 : 0;
        if (order <= 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// Shared by LB_ADDSTRING and LB_INSERTSTRING. Only the former passes sortable, so an explicit
// index is honoured even in a list with LBS_SORT.
LRESULT InsertString(HWND hwnd, ListState* s, int index, const char* text, bool sortable) {
    const std::string_view view = text ? std::string_view(text) : std::string_view();
    int result = ListModel::kNone;
    try {
        if (sortable && (StyleOf(hwnd) & LBS_SORT))
            index = SortedPosition(s->model, view);
        result = s->model.insert(index, view);
    } catch (const std::bad_alloc&) {
        // Running out of memory must not escape the window procedure as an exception; it becomes a
        // notification and an error result.
        Notify(hwnd, s, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (result == ListModel::kNone)
        return LB_ERR;
    Refresh(hwnd, s);
    return result;
}

int ItemFromPoint(HWND hwnd, const ListState* s, int y) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int row = y < 0 ? -1 : y / s->itemHeight;
    // Always gives a row in range when the list has entries: a point above the client area means
    // the row before the top, and one below the last entry means the last entry. Callers check for
    // an empty list first, as 0 is returned then too.
    return std::clamp(s->model.topIndex() + row, 0, std::max(0, s->model.count() - 1));
}

void SetTop(HWND hwnd, ListState* s, int index) {
    const int before = s->model.topIndex();
    // Clamping first lets callers pass positions past either end, which setTopIndex would
    // otherwise refuse.
    s->model.setTopIndex(std::clamp(index, 0, std::max(0, s->model.count() - 1)),
                         VisibleRows(hwnd, s));
    // Scrolling further at either end changes nothing, so it causes no repaint.
    if (s->model.topIndex() != before)
        Refresh(hwnd, s);
}

// A selection the user made: scrolls to it and tells the parent.
void UserSelects(HWND hwnd, ListState* s, int index) {
    if (!s->model.valid(index))
        return;
    ListModel& m = s->model;
    bool changed = false;
    if (m.multipleSelection()) {
        changed = m.caret() != index;
        // In a multiple-selection list, moving only shifts the caret; the selected flags change on
        // Space or a click.
        m.setCaret(index);
    } else {
        changed = m.currentSelection() != index;
        m.setCurrentSelection(index);
    }
    m.ensureVisible(index, VisibleRows(hwnd, s));
    Refresh(hwnd, s);
    // Multiple-selection callers send LBN_SELCHANGE themselves, after they toggle an entry.
    if (changed && !m.multipleSelection())
        Notify(hwnd, s, LBN_SELCHANGE);
}

void KeyDown(HWND hwnd, ListState* s, UINT vk) {
    ListModel& m = s->model;
    if (m.count() == 0)
        return;
    const int rows = VisibleRows(hwnd, s);
    // In a multiple-selection list this is the caret entry. With none, from is -1, so Down lands
    // on entry 0 and Up is clamped to 0 as well.
    const int from = m.currentSelection() == ListModel::kNone ? -1 : m.currentSelection();
    int to = from;
    switch (vk) {
        case VK_UP:
            to = std::max(0, from - 1);
            break;
        case VK_DOWN:
            to = std::min(m.count() - 1, from + 1);
            break;
        case VK_PRIOR:
            to = std::max(0, from - (rows - 1));
            break;
        case VK_NEXT:
            // A page is rows - 1 entries: with 5 rows and entry 2 at the top, Page Down goes to 6,
            // the last row in view. A from of -1 counts as 0, so the first press does not fall one
            // short.
            to = std::min(m.count() - 1, std::max(0, from) + (rows - 1));
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = m.count() - 1;
            break;
        case VK_SPACE:
            // Toggles the caret entry without moving, and returns before UserSelects. In a
            // single-selection list Space does nothing here.
            if (m.multipleSelection() && m.valid(m.caret())) {
                m.setSelected(m.caret(), !m.isSelected(m.caret()));
                Refresh(hwnd, s);
                Notify(hwnd, s, LBN_SELCHANGE);
            }
            return;
        default:
            return;
    }
    UserSelects(hwnd, s, to);
}

void Character(HWND hwnd, ListState* s, WPARAM code) {
    // Control characters such as Enter and Escape are not searched for, and larger codes would not
    // fit the one-byte prefix.
    if (code < 0x20 || code > 0xFF)
        return;
    const char prefix[2] = {static_cast<char>(code), '\0'};
    // The search starts after the current entry and wraps, so pressing the same letter again steps
    // through the entries that begin with it.
    const int found = s->model.find(prefix, s->model.currentSelection(), false);
    if (found != ListModel::kNone)
        UserSelects(hwnd, s, found);
}

void Press(HWND hwnd, ListState* s, LPARAM lParam) {
    // The drop-down list must not take the focus, which would otherwise leave the combo box while
    // its list is open.
    if (!s->dropDown && !HasFocus(hwnd))
        SetFocus(hwnd);
    ListModel& m = s->model;
    if (m.count() == 0)
        return;
    const int index = ItemFromPoint(hwnd, s, GET_Y_LPARAM(lParam));
    if (m.multipleSelection()) {
        // setSelected also moves the caret to the clicked entry, so later keys continue from
        // there.
        m.setSelected(index, !m.isSelected(index));
        Refresh(hwnd, s);
        Notify(hwnd, s, LBN_SELCHANGE);
        return;
    }
    // The capture keeps mouse moves coming after the pointer leaves the window, which Drag needs
    // for scrolling past an edge. WM_LBUTTONUP and WM_KILLFOCUS end it.
    s->tracking = true;
    SetCapture(hwnd);
    UserSelects(hwnd, s, index);
}

void Drag(HWND hwnd, ListState* s, LPARAM lParam) {
    // Press sets tracking only for single selection, so dragging has no effect in a
    // multiple-selection list.
    if (!s->tracking || s->model.count() == 0)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    const int y = GET_Y_LPARAM(lParam);
    int index = ItemFromPoint(hwnd, s, y);
    // Dragging past an edge scrolls a row at a time.
    if (y < 0)
        index = std::max(0, s->model.topIndex() - 1);
    if (y >= client.bottom) {
        // Picks the first row below the view, and UserSelects scrolls it in: with top 3 and 5 rows
        // showing 3 to 7, entry 8 is selected and the top becomes 4.
        index = std::min(s->model.count() - 1, s->model.topIndex() + VisibleRows(hwnd, s));
    }
    UserSelects(hwnd, s, index);
}

void Scroll(HWND hwnd, ListState* s, UINT code, LPARAM lParam) {
    const int rows = VisibleRows(hwnd, s);
    const int top = s->model.topIndex();
    switch (code) {
        case SB_LINEUP:
            SetTop(hwnd, s, top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(hwnd, s, top + 1);
            break;
        case SB_PAGEUP:
            // Pages by one row less than the view, so a row stays on screen for context, but
            // always by at least one row.
            SetTop(hwnd, s, top - std::max(1, rows - 1));
            break;
        case SB_PAGEDOWN:
            SetTop(hwnd, s, top + std::max(1, rows - 1));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            SetTop(hwnd, s, GET_SCROLL_POS(lParam));
            break;
        case SB_TOP:
            SetTop(hwnd, s, 0);
            break;
        case SB_BOTTOM:
            // SetTop pulls this back to the last full page, so the final entry ends up on the
            // bottom row rather than the top one.
            SetTop(hwnd, s, s->model.count() - 1);
            break;
        default:
            break;
    }
}

// Fills the whole background first and then draws rows over it, which is why WM_ERASEBKGND has
// nothing to do.
void Paint(HWND hwnd, ListState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillControlBackground(hwnd, dc, CTLCOLOR_LISTBOX, client);
    HFONT old = SelectControlFont(dc, s->font);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Read once before the loop, since the loop changes the colour of dc for selected rows and
    // must be able to return to it.
    const COLORREF normalText = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const ListModel& m = s->model;
    // VisibleRows counts whole rows, so one more is drawn for a row cut off by the bottom edge.
    const int rows = VisibleRows(hwnd, s) + 1;
    const int focusItem = m.multipleSelection() ? m.caret() : m.currentSelection();
    SetBkMode(dc, TRANSPARENT);
    for (int i = m.topIndex(); i < m.count() && i < m.topIndex() + rows; ++i) {
        const RECT row{client.left, (i - m.topIndex()) * s->itemHeight, client.right,
                       (i - m.topIndex() + 1) * s->itemHeight};
        // Rows wholly outside the area to be repainted are skipped.
        if (row.top >= ps.rcPaint.bottom || row.bottom <= ps.rcPaint.top)
            continue;
        if (m.isSelected(i)) {
            // FillRect accepts a system colour index plus one in place of a brush handle, so there
            // is no brush to create or free.
            FillRect(dc, &row, reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_HIGHLIGHT + 1}));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, normalText);
        }
        const std::string_view text = m.text(i);
        TextOut(dc, row.left + 2, row.top, text.data(), static_cast<int>(text.size()));
        if (i == focusItem && HasFocus(hwnd))
            DrawFocusRect(dc, &row);
    }
    // The previous font goes back before EndPaint, so the control's font is not left selected in a
    // released dc.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

// LB_GETTEXT carries no buffer size, so the sender must provide room for the length from
// LB_GETTEXTLEN plus one byte for the terminator. The returned length leaves the terminator out.
LRESULT CopyText(const ListModel& m, int index, char* buffer) {
    if (!m.valid(index) || !buffer)
        return LB_ERR;
    const std::string_view text = m.text(index);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT ListMessage(HWND hwnd, ListState* s, UINT message, WPARAM wParam, LPARAM lParam) {
    ListModel& m = s->model;
    // Most list messages carry the entry in wParam; the cases that use it otherwise, such as
    // LB_SETSEL and LB_GETSELITEMS, say so below.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case LB_ADDSTRING:
            return InsertString(hwnd, s, -1, reinterpret_cast<const char*>(lParam), true);
        case LB_INSERTSTRING:
            return InsertString(hwnd, s, index, reinterpret_cast<const char*>(lParam), false);
        case LB_DELETESTRING: {
            const int left = m.remove(index);
            if (left == ListModel::kNone)
                return LB_ERR;
            Refresh(hwnd, s);
            return left;
        }
        case LB_RESETCONTENT:
            m.clear();
            Refresh(hwnd, s);
            return LB_OKAY;
        case LB_GETCOUNT:
            return m.count();
        case LB_GETCURSEL:
            return m.currentSelection() == ListModel::kNone ? LB_ERR : m.currentSelection();
        case LB_SETCURSEL: {
            if (m.multipleSelection())
                return LB_ERR;
            // An index of -1 clears the selection and still answers LB_ERR, so the refresh happens
            // either way. No notification is sent, since the program made this change and not the
            // user.
            const bool ok = m.setCurrentSelection(index);
            if (ok)
                m.ensureVisible(index, VisibleRows(hwnd, s));
            Refresh(hwnd, s);
            return ok ? index : LB_ERR;
        }
        case LB_GETSEL:
            return m.valid(index) ? (m.isSelected(index) ? 1 : 0) : LB_ERR;
        case LB_SETSEL: {
            // The arguments are the other way round here: wParam is the new state and lParam the
            // entry, where -1 means the whole list.
            const int item = static_cast<int>(lParam);
            if (!m.setSelected(item, wParam != 0))
                return LB_ERR;
            Refresh(hwnd, s);
            return LB_OKAY;
        }
        case LB_GETSELCOUNT:
            return m.multipleSelection() ? m.selectedCount() : LB_ERR;
        case LB_GETSELITEMS:
            if (!m.multipleSelection())
                return LB_ERR;
            // For this message index is the capacity of the caller's array, not an entry.
            return m.selectedItems(reinterpret_cast<int*>(lParam), index);
        case LB_GETTEXT:
            return CopyText(m, index, reinterpret_cast<char*>(lParam));
        case LB_GETTEXTLEN:
            return m.valid(index) ? static_cast<LRESULT>(m.text(index).size()) : LB_ERR;
        case LB_GETTOPINDEX:
            return m.topIndex();
        case LB_SETTOPINDEX:
            if (!m.valid(index))
                return LB_ERR;
            SetTop(hwnd, s, index);
            return LB_OKAY;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // The search begins after index, so passing -1 starts at the first entry.
            const int found = m.find(text ? text : "", index, message == LB_FINDSTRINGEXACT);
            if (found == ListModel::kNone)
                return LB_ERR;
            if (message == LB_SELECTSTRING && !m.multipleSelection()) {
                m.setCurrentSelection(found);
                m.ensureVisible(found, VisibleRows(hwnd, s));
                Refresh(hwnd, s);
            }
            return found;
        }
        case LB_GETITEMDATA:
            // Item data of -1 cannot be told from LB_ERR by the result alone.
            return m.valid(index) ? m.data(index) : LB_ERR;
        case LB_SETITEMDATA:
            return m.setData(index, lParam) ? LB_OKAY : LB_ERR;
        case LB_GETITEMHEIGHT:
            return s->itemHeight;
        case LB_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!m.valid(index) || !rect)
                return LB_ERR;
            RECT client;
            GetClientRect(hwnd, &client);
            // The rectangle is given even for an entry scrolled out of view: entry 1 with top 3
            // and rows of 16 has y = -32.
            const int y = (index - m.topIndex()) * s->itemHeight;
            *rect = RECT{client.left, y, client.right, y + s->itemHeight};
            return LB_OKAY;
        }
        case LB_SETCARETINDEX:
            if (!m.valid(index))
                return LB_ERR;
            m.setCaret(index);
            m.ensureVisible(index, VisibleRows(hwnd, s));
            Refresh(hwnd, s);
            return LB_OKAY;
        case LB_GETCARETINDEX:
            return m.caret() == ListModel::kNone ? 0 : m.caret();
        case LB_ITEMFROMPOINT: {
            const int y = GET_Y_LPARAM(lParam);
            RECT client;
            GetClientRect(hwnd, &client);
            // Unlike ItemFromPoint, nothing is clamped: a point outside the client area's height
            // or below the last entry is an error.
            if (m.count() == 0 || y < 0 || y >= client.bottom)
                return LB_ERR;
            const int row = m.topIndex() + y / s->itemHeight;
            return m.valid(row) ? row : LB_ERR;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Window procedure shared by both classes. It handles the window's own messages and leaves the
// rest to ListMessage, which ends in DefWindowProc. dropDown tells a combo box's list from an
// ordinary one.
LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool dropDown) {
    // The code below uses s without a null check, so messages for which AttachState reports false
    // must not get past this point.
    if (!AttachState<ListState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    ListState* s = StateOf<ListState>(hwnd);
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // Replaces the default model, because the selection mode is fixed in the constructor
            // and the style is known only now.
            s->model = ListModel((cs->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0);
            s->dropDown = dropDown;
            s->wantsBar = (cs->style & WS_VSCROLL) != 0;
            // A window created with WS_VSCROLL starts with its bar showing; Refresh then hides it
            // if the entries fit.
            s->barShown = s->wantsBar;
            // The order matters: fitting needs the row height, and Refresh needs the final window
            // height to count rows.
            MeasureItems(hwnd, s);
            FitIntegralHeight(hwnd, s);
            Refresh(hwnd, s);
            return 0;
        }
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, which avoids a flash before Paint fills it.
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_MOUSEACTIVATE:
            if (dropDown)
                return MA_NOACTIVATE;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            MeasureItems(hwnd, s);
            FitIntegralHeight(hwnd, s);
            // The low word of lParam says whether to redraw now; the new row height applies in
            // both cases.
            if (LOWORD(static_cast<std::uintptr_t>(lParam)))
                Refresh(hwnd, s);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETREDRAW:
            s->redraw = wParam != 0;
            // Turning drawing off makes this call return at once; turning it on repaints with all
            // changes made since.
            Refresh(hwnd, s);
            return 0;
        case WM_SIZE:
            Refresh(hwnd, s);
            return 0;
        case WM_ENABLE:
            Refresh(hwnd, s);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Losing the focus in the middle of a drag ends it, so the mouse does not stay
            // captured.
            if (message == WM_KILLFOCUS && s->tracking) {
                s->tracking = false;
                ReleaseCapture();
            }
            // The focus rectangle is drawn only while the list has the focus, so both changes need
            // a repaint.
            InvalidateRect(hwnd, nullptr, FALSE);
            Notify(hwnd, s, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            Press(hwnd, s, lParam);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The second click of a double click arrives as this message instead of
            // WM_LBUTTONDOWN, so it must act as a press too. The selection is thus up to date
            // before LBN_DBLCLK is sent.
            Press(hwnd, s, lParam);
            Notify(hwnd, s, LBN_DBLCLK);
            return 0;
        case WM_MOUSEMOVE:
            Drag(hwnd, s, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (s->tracking) {
                s->tracking = false;
                ReleaseCapture();
            }
            return 0;
        case WM_MOUSEWHEEL:
            // Turning the wheel away from the user gives a positive delta and moves towards the
            // start. wheelRest carries the part of a line left over to the next message.
            SetTop(hwnd, s, s->model.topIndex() - WheelLines(WheelDelta(wParam), &s->wheelRest));
            return 0;
        case WM_KEYDOWN:
            KeyDown(hwnd, s, static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            Character(hwnd, s, wParam);
            return 0;
        case WM_VSCROLL:
            Scroll(hwnd, s, static_cast<UINT>(wParam), lParam);
            return 0;
        default:
            return ListMessage(hwnd, s, message, wParam, lParam);
    }
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListProc(hwnd, message, wParam, lParam, false);
}

LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ListProc(hwnd, message, wParam, lParam, true);
}

}  // namespace

WNDPROC ListBoxWindowProc() {
    return ListBoxProc;
}
WNDPROC ComboListWindowProc() {
    return ComboListProc;
}

}  // namespace win::controls
