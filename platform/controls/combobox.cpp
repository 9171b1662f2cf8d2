// The "COMBOBOX" class: a drop-down list (CBS_DROPDOWNLIST) or an edit field
// with a drop-down list (CBS_DROPDOWN). The list is a pop-up list box of the
// layer that holds the entries; the combo box tracks the mouse over it while
// it is down and forwards the CB_ messages to it.
#include <algorithm>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/control_constants.h"
#include "platform/controls/draw3d.h"

namespace win::controls {

namespace {

// Control ID of the inner edit. WM_COMMAND in ComboProc compares it with the low word of wParam to
// recognise the edit's notifications.
constexpr int kEditId = 1001;

// One record per combo box, made at WM_NCCREATE and freed at WM_NCDESTROY by AttachState. It holds
// no entries and no selected index: both live in the list box and are asked for with LB_ messages
// each time, so there is no second copy to keep in step.
struct ComboState {
    HWND edit = nullptr;  // CBS_DROPDOWN only
    // A pop-up rather than a child, so it does not go away with the combo box's children;
    // WM_DESTROY destroys it explicitly.
    HWND list = nullptr;
    WNDPROC editProc = nullptr;  // the edit's own procedure, under our key filter
    // Set by WM_SETFONT and never deleted here; null selects the system font.
    HFONT font = nullptr;
    // Computed by LayOut from the font. DropDown subtracts it from droppedHeight to get the room
    // left for the list.
    int fieldHeight = 0;
    int droppedHeight = 0;  // the whole height the template gave, list included
    // Set only in DropDown and cleared only in CloseUp, which also take and give back the mouse
    // capture.
    bool dropped = false;
    // Holds back CBN_EDITUPDATE as well.
    bool settingText = false;  // our own change of the edit text: no CBN_EDITCHANGE
    bool readOnly = false;     // EM_SETREADONLY: the entry shows, the user changes nothing
};

DWORD KindOf(HWND hwnd) {
    return StyleOf(hwnd) & CBS_TYPEMASK;
}

// The button is as wide as a vertical scroll bar and sits at the right end. The max keeps it
// inside a narrow window: with a scroll bar width of 17, a client 120 wide gives a button from 103
// to 120, and one 10 wide is all button, which leaves FieldRect empty.
RECT ButtonRect(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return RECT{std::max(client.left, client.right - GetSystemMetrics(SM_CXVSCROLL)), client.top,
                client.right, client.bottom};
}

RECT FieldRect(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT button = ButtonRect(hwnd);
    return RECT{client.left, client.top, button.left, client.bottom};
}

// Negative (LB_ERR) when nothing is selected; callers must test for that before using the result
// as an index.
int Selection(const ComboState* s) {
    return static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
}

// Asks for the length first, then copies. The extra byte takes the NUL that LB_GETTEXT writes, and
// the last resize drops it again: "Red" reports 3, gets a 4-byte buffer and ends as a string of
// size 3. An invalid index gives an empty string.
std::string ItemText(const ComboState* s, int index) {
    const LRESULT length = SendMessage(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(s->list, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The field shows the selected entry.
void ShowSelection(HWND hwnd, ComboState* s) {
    const int index = Selection(s);
    if (s->edit) {
        const std::string text = index >= 0 ? ItemText(s, index) : std::string();
        // The edit sends EN_UPDATE and EN_CHANGE while SetWindowText is still running, so the flag
        // has to surround the call; otherwise the parent would be told of an edit the user never
        // made. With no selection the text set is empty, which clears the field.
        s->settingText = true;
        SetWindowText(s->edit, text.c_str());
        s->settingText = false;
        SendMessage(s->edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The edit sits inside the field's frame.
void PlaceEdit(HWND hwnd, const ComboState* s) {
    if (!s->edit)
        return;
    const RECT field = FieldRect(hwnd);
    MoveWindow(s->edit, field.left + 2, field.top + 2, field.right - field.left - 4,
               field.bottom - field.top - 4, TRUE);
}

// Fits the window's height to the font, whatever height was asked for. A font 16 high gives a
// field of 22; PlaceEdit takes 2 off each side, leaving the edit 18. The final PlaceEdit is needed
// because the resize is skipped when the height already matches.
void LayOut(HWND hwnd, ComboState* s) {
    const TEXTMETRIC tm = ControlFontMetrics(hwnd, s->font);
    s->fieldHeight = tm.tmHeight + 6;
    RECT window;
    GetWindowRect(hwnd, &window);
    if (window.bottom - window.top != s->fieldHeight) {
        SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, s->fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceEdit(hwnd, s);
}

// Hides the list without touching the selection or the field's text; a caller that wants the field
// updated calls ShowSelection itself. Does nothing when the list is already up, so callers need
// not check.
void CloseUp(HWND hwnd, ComboState* s) {
    if (!s->dropped)
        return;
    // Cleared before the calls below because the parent may answer CBN_CLOSEUP with another combo
    // box message; a nested CloseUp then returns at once instead of notifying twice.
    s->dropped = false;
    ShowWindow(s->list, SW_HIDE);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, CBN_CLOSEUP);
}

// Places the list directly under the field, scrolls the selected entry to the top, and takes focus
// and mouse capture. Refuses while read-only or already down.
void DropDown(HWND hwnd, ComboState* s) {
    if (s->dropped || s->readOnly)
        return;
    // Sent before anything is measured, so that a parent which fills the list in answer to
    // CBN_DROPDOWN gets a list sized for the new entries.
    NotifyParent(hwnd, CBN_DROPDOWN);
    RECT window;
    GetWindowRect(hwnd, &window);
    const int itemHeight =
        std::max(1, static_cast<int>(SendMessage(s->list, LB_GETITEMHEIGHT, 0, 0)));
    const int count = static_cast<int>(SendMessage(s->list, LB_GETCOUNT, 0, 0));
    const int border = 2 * GetSystemMetrics(SM_CYBORDER);
    // The list is as tall as its entries need, up to the room the template left, and never less
    // than one entry. With entries 16 high, a border of 2, droppedHeight 100 and fieldHeight 22,
    // the room is 78: three entries want 50 and get it, ten want 162 and get 78. An empty list is
    // sized as if it had one entry.
    const int room = std::max(itemHeight + border, s->droppedHeight - s->fieldHeight);
    const int wanted = std::max(1, count) * itemHeight + border;
    SetWindowPos(s->list, HWND_TOP, window.left, window.bottom, window.right - window.left,
                 std::min(room, wanted), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    const int selection = Selection(s);
    if (selection >= 0)
        SendMessage(s->list, LB_SETTOPINDEX, static_cast<WPARAM>(selection), 0);
    s->dropped = true;
    if (s->edit) {
        SetFocus(s->edit);
    } else {
        SetFocus(hwnd);
    }
    // With the capture here, mouse messages over the list arrive at the combo box, where
    // MouseWhileDropped translates them.
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A selection the user made, with the keyboard or in the list.
void UserSelects(HWND hwnd, ComboState* s, int index) {
    if (s->readOnly)
        return;
    const int count = static_cast<int>(SendMessage(s->list, LB_GETCOUNT, 0, 0));
    if (count == 0)
        return;
    // Callers may pass an index outside the list. With five entries and entry 3 selected, Page
    // Down asks for 11 and gets 4; pressing it again asks for 12, gets 4 once more and sends no
    // notification.
    index = std::clamp(index, 0, count - 1);
    if (index == Selection(s))
        return;
    SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowSelection(hwnd, s);
    NotifyParent(hwnd, CBN_SELCHANGE);
}

// Keys the combo box takes whether the focus is on it or on its edit.
bool ComboKey(HWND hwnd, ComboState* s, UINT message, WPARAM vk) {
    const bool alt = message == WM_SYSKEYDOWN;
    // F4 counts only without Alt, which leaves Alt+F4 to the default handling.
    if ((alt && (vk == VK_DOWN || vk == VK_UP)) || (!alt && vk == VK_F4)) {
        if (s->dropped) {
            CloseUp(hwnd, s);
        } else {
            DropDown(hwnd, s);
        }
        return true;
    }
    if (alt)
        return false;
    const int selection = Selection(s);
    switch (vk) {
        case VK_UP:
            UserSelects(hwnd, s, selection < 0 ? 0 : selection - 1);
            return true;
        case VK_DOWN:
            UserSelects(hwnd, s, selection + 1);
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
            // With the list up, Enter and Escape are not ours and go on to the default handling.
            if (!s->dropped)
                return false;
            CloseUp(hwnd, s);
            return true;
        default:
            break;
    }
    // In a combo box with an edit, Home, End and the page keys belong to the text there, so only
    // the drop-down list style goes on.
    if (KindOf(hwnd) != CBS_DROPDOWNLIST)
        return false;
    const int count = static_cast<int>(SendMessage(s->list, LB_GETCOUNT, 0, 0));
    switch (vk) {
        case VK_HOME:
            UserSelects(hwnd, s, 0);
            return true;
        case VK_END:
            UserSelects(hwnd, s, count - 1);
            return true;
        case VK_PRIOR:
            UserSelects(hwnd, s, selection - 8);
            return true;
        case VK_NEXT:
            UserSelects(hwnd, s, selection + 8);
            return true;
        default:
            return false;
    }
}

// Asks the dialog manager for arrows and characters. Enter and Escape are claimed only while the
// list is down, so that they close the list; at other times they keep their dialog meaning. lParam
// may be null when no particular message is being asked about.
LRESULT ComboDialogCode(const ComboState* s, LPARAM lParam) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg && s->dropped && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

// The edit of a CBS_DROPDOWN combo box passes the list keys to the combo.
LRESULT ComboEditFilter(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND combo = GetParent(edit);
    auto* s = StateOf<ComboState>(combo);
    if (!s || !s->editProc)
        return DefWindowProc(edit, message, wParam, lParam);
    // Keys that ComboKey uses stop here, so Up and Down change the selection and never reach the
    // edit.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
        ComboKey(combo, s, message, wParam)) {
        return 0;
    }
    // The edit's own answer is kept and the combo box's wishes are added to it.
    if (message == WM_GETDLGCODE) {
        return CallWindowProc(s->editProc, edit, message, wParam, lParam) |
               ComboDialogCode(s, lParam);
    }
    return CallWindowProc(s->editProc, edit, message, wParam, lParam);
}

// Draws the field, its frame and the button. The selected entry is drawn only without an edit,
// since the edit shows its own text.
void Paint(HWND hwnd, ComboState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const RECT field = FieldRect(hwnd);
    // Must come before any text is drawn: it also sets the DC's text colour, through the parent's
    // WM_CTLCOLOR, and the code below overrides that colour where needed.
    FillControlBackground(hwnd, dc, CTLCOLOR_EDIT, field);
    FrameRect(dc, &field, SysColorBrush(COLOR_WINDOWFRAME));
    const RECT button = ButtonRect(hwnd);
    const RECT face = DrawPushButtonFrame(dc, button, s->dropped, false);
    // The arrow: a small triangle pointing down.
    const int cx = (face.left + face.right) / 2;
    const int cy = (face.top + face.bottom) / 2 - 1;
    for (int row = 0; row < 4; ++row) {
        // Each row loses one pixel at both ends, so the four rows are 7, 5, 3 and 1 pixels wide
        // around cx.
        const RECT line{cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1};
        FillRect(dc, &line, SysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    if (!s->edit) {
        RECT text{field.left + 2, field.top + 2, field.right - 2, field.bottom - 2};
        HFONT old = SelectControlFont(dc, s->font);
        const bool focused = HasFocus(hwnd) && !s->dropped;
        if (focused) {
            FillRect(dc, &text, SysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        // Tested after the highlight so that grey wins when the control is disabled.
        if (!IsWindowEnabled(hwnd))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        const int index = Selection(s);
        if (index >= 0) {
            const std::string label = ItemText(s, index);
            RECT area{text.left + 1, text.top, text.right, text.bottom};
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, label.c_str(), static_cast<int>(label.size()), &area,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (focused)
            DrawFocusRect(dc, &text);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

// Handles the mouse while the combo box holds the capture. The point arrives in the combo box's
// client coordinates and is converted to the screen and then to the list. overItems means the
// list's client area; overList also takes in its border and scroll bar.
void MouseWhileDropped(HWND hwnd, ComboState* s, UINT message, LPARAM lParam) {
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &screen);
    RECT listWindow;
    GetWindowRect(s->list, &listWindow);
    POINT inList = screen;
    ScreenToClient(s->list, &inList);
    RECT listClient;
    GetClientRect(s->list, &listClient);
    const bool overItems = PtInRect(&listClient, inList) != FALSE;
    const bool overList = PtInRect(&listWindow, screen) != FALSE;
    const LPARAM listPoint = MAKEPOINTLPARAM(inList.x, inList.y);
    if (overItems && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN)) {
        const LRESULT index = SendMessage(s->list, LB_ITEMFROMPOINT, 0, listPoint);
        // Selects in the list alone: the field and the parent hear nothing until the button is
        // released. A point with no entry under it leaves the selection as it was.
        if (index >= 0)
            SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        return;
    }
    if (message == WM_LBUTTONDOWN && overList) {
        // The list's own scroll bar tracks the press (arrows, page, thumb)
        // with the mouse to itself; the combo box takes it back after.
        const LPARAM screenPoint = MAKEPOINTLPARAM(screen.x, screen.y);
        const LRESULT hit = SendMessage(s->list, WM_NCHITTEST, 0, screenPoint);
        if (hit == HTVSCROLL) {
            SendMessage(s->list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screenPoint);
            // The list may have been closed while the scroll bar was tracking; taking the capture
            // then would hold the mouse with no list down.
            if (s->dropped)
                SetCapture(hwnd);
        }
        return;
    }
    // Only a release over the entries chooses. The release that ends the opening click normally
    // falls on the combo box itself, so the list stays down.
    if (message == WM_LBUTTONUP && overItems) {
        // Read before CloseUp, whose CBN_CLOSEUP lets the parent run and perhaps change the
        // selection.
        const int chosen = Selection(s);
        CloseUp(hwnd, s);
        ShowSelection(hwnd, s);
        if (chosen >= 0)
            NotifyParent(hwnd, CBN_SELCHANGE);
        return;
    }
    // A press anywhere else, the combo box itself included, closes the list.
    if (message == WM_LBUTTONDOWN)
        CloseUp(hwnd, s);
}

// Translates CB_ messages into LB_ messages, whose numbers differ. Results go back unchanged
// because CB_ERR and CB_ERRSPACE have the same values as LB_ERR and LB_ERRSPACE. Selections made
// here send no CBN_SELCHANGE. Any other message ends in DefWindowProc.
LRESULT CbMessage(HWND hwnd, ComboState* s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case CB_ADDSTRING:
            return SendMessage(s->list, LB_ADDSTRING, 0, lParam);
        case CB_INSERTSTRING:
            return SendMessage(s->list, LB_INSERTSTRING, wParam, lParam);
        case CB_DELETESTRING:
            return SendMessage(s->list, LB_DELETESTRING, wParam, 0);
        case CB_GETCOUNT:
            return SendMessage(s->list, LB_GETCOUNT, 0, 0);
        case CB_GETCURSEL:
            return SendMessage(s->list, LB_GETCURSEL, 0, 0);
        case CB_GETLBTEXT:
            return SendMessage(s->list, LB_GETTEXT, wParam, lParam);
        case CB_GETLBTEXTLEN:
            return SendMessage(s->list, LB_GETTEXTLEN, wParam, 0);
        case CB_FINDSTRING:
            return SendMessage(s->list, LB_FINDSTRING, wParam, lParam);
        case CB_FINDSTRINGEXACT:
            return SendMessage(s->list, LB_FINDSTRINGEXACT, wParam, lParam);
        case CB_GETITEMDATA:
            return SendMessage(s->list, LB_GETITEMDATA, wParam, 0);
        case CB_SETITEMDATA:
            return SendMessage(s->list, LB_SETITEMDATA, wParam, lParam);
        case CB_RESETCONTENT:
            SendMessage(s->list, LB_RESETCONTENT, 0, 0);
            ShowSelection(hwnd, s);
            return CB_OKAY;
        case CB_SETCURSEL: {
            const LRESULT r = SendMessage(s->list, LB_SETCURSEL, wParam, 0);
            // Done whatever the result, since index -1 clears the selection and still returns
            // LB_ERR.
            ShowSelection(hwnd, s);
            return r;
        }
        case CB_SELECTSTRING: {
            const LRESULT r = SendMessage(s->list, LB_SELECTSTRING, wParam, lParam);
            // A failed search leaves the field alone, and with it any text typed into the edit.
            if (r >= 0)
                ShowSelection(hwnd, s);
            return r;
        }
        case CB_LIMITTEXT:
            if (!s->edit)
                return CB_ERR;
            SendMessage(s->edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            return s->edit ? SendMessage(s->edit, EM_GETSEL, 0, 0) : CB_ERR;
        case CB_SETEDITSEL:
            return s->edit ? SendMessage(s->edit, EM_SETSEL, 0, lParam) : CB_ERR;
        case CB_SHOWDROPDOWN:
            if (wParam) {
                DropDown(hwnd, s);
            } else {
                CloseUp(hwnd, s);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s->dropped;
        case EM_SETREADONLY:
            // An open list has to go first: MouseWhileDropped does not test readOnly, so a click
            // there could still change the selection. Messages from the program, such as
            // CB_SETCURSEL, keep working.
            CloseUp(hwnd, s);
            s->readOnly = wParam != 0;
            if (s->edit)
                SendMessage(s->edit, EM_SETREADONLY, wParam, 0);
            return TRUE;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Builds the list and, unless the style is CBS_DROPDOWNLIST, the edit. The template's height must
// be saved before LayOut shrinks the window to the field.
void Create(HWND hwnd, ComboState* s, const CREATESTRUCT* cs) {
    s->droppedHeight = cs->cy;
    const bool dropdown = (cs->style & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
    HINSTANCE instance = cs->hInstance;
    // The template's scroll bar is for the list, not for the field.
    DWORD listStyle = WS_POPUP | WS_BORDER | (cs->style & WS_VSCROLL);
    if (cs->style & (WS_VSCROLL | WS_HSCROLL)) {
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(cs->style & ~(WS_VSCROLL | WS_HSCROLL)));
        ShowScrollBar(hwnd, SB_BOTH, FALSE);
    }
    if (cs->style & CBS_SORT)
        listStyle |= LBS_SORT;
    // Owned by the top-level window rather than made a child of the combo box, so it can reach
    // beyond the edges of the dialog. It starts hidden and gets its real position and size in
    // DropDown.
    s->list = CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, kComboListClass, "", listStyle, 0, 0,
                             cs->cx, 1, TopLevelOf(hwnd), nullptr, instance, nullptr);
    if (dropdown) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (cs->style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        // Until CreateWindow returns, s->edit is still null, so ComboProc ignores notifications
        // the edit sends while it is being created.
        s->edit = CreateWindow("EDIT", cs->lpszName ? cs->lpszName : "", editStyle, 0, 0, 1, 1,
                               hwnd, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kEditId)),
                               instance, nullptr);
        if (s->edit) {
            // Saved before the filter goes in, because the filter passes to it whatever it does
            // not use itself.
            s->editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(s->edit, GWL_WNDPROC));
            SetWindowLongPtr(s->edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditFilter));
        }
    }
    LayOut(hwnd, s);
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // No state means a message before WM_NCCREATE, or WM_NCDESTROY, for which AttachState has just
    // freed it.
    if (!AttachState<ComboState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    ComboState* s = StateOf<ComboState>(hwnd);
    switch (message) {
        case WM_CREATE:
            Create(hwnd, s, reinterpret_cast<const CREATESTRUCT*>(lParam));
            // Without a list nothing else here can work, so -1 makes the creation of the window
            // fail.
            return s->list ? 0 : -1;
        case WM_DESTROY:
            if (s->list)
                DestroyWindow(s->list);
            s->list = nullptr;
            return 0;
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        // Reports the background as erased, because Paint fills the field itself.
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return ComboDialogCode(s, lParam);
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (s->edit)
                SendMessage(s->edit, WM_SETFONT, wParam, lParam);
            SendMessage(s->list, WM_SETFONT, wParam, 0);
            // Comes after the font is stored, since LayOut measures with s->font.
            LayOut(hwnd, s);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SIZE:
            PlaceEdit(hwnd, s);
            return 0;
        case WM_ENABLE:
            if (s->edit)
                EnableWindow(s->edit, static_cast<BOOL>(wParam));
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETFOCUS:
            // With an edit the focus moves straight on, and CBN_SETFOCUS is sent when the edit's
            // EN_SETFOCUS arrives; notifying here too would report it twice. For the same reason
            // WM_KILLFOCUS acts only without an edit.
            if (s->edit) {
                SetFocus(s->edit);
                SendMessage(s->edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
            } else {
                InvalidateRect(hwnd, nullptr, FALSE);
                NotifyParent(hwnd, CBN_SETFOCUS);
            }
            return 0;
        case WM_KILLFOCUS:
            if (!s->edit) {
                CloseUp(hwnd, s);
                InvalidateRect(hwnd, nullptr, FALSE);
                NotifyParent(hwnd, CBN_KILLFOCUS);
            }
            return 0;
        case WM_COMMAND:
            if (s->edit && LOWORD(wParam) == kEditId) {
                // The 16-bit packing: the notification code is in the high word of lParam, above
                // the low word of the edit's handle.
                const WORD code = HIWORD(static_cast<std::uintptr_t>(lParam));
                if (code == EN_SETFOCUS)
                    NotifyParent(hwnd, CBN_SETFOCUS);
                if (code == EN_KILLFOCUS) {
                    CloseUp(hwnd, s);
                    NotifyParent(hwnd, CBN_KILLFOCUS);
                }
                if (code == EN_CHANGE && !s->settingText)
                    NotifyParent(hwnd, CBN_EDITCHANGE);
                if (code == EN_UPDATE && !s->settingText)
                    NotifyParent(hwnd, CBN_EDITUPDATE);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (ComboKey(hwnd, s, message, wParam))
                return 0;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_CHAR:
            if (!s->edit && wParam >= 0x20 && wParam <= 0xFF) {
                const char prefix[2] = {static_cast<char>(wParam), '\0'};
                // The search begins after the selected entry and wraps round, so repeating a
                // letter steps through the entries that start with it. With "Red", "Rose" and
                // "Blue" and "Red" selected, R goes to "Rose" and a second R back to "Red".
                const LRESULT found =
                    SendMessage(s->list, LB_FINDSTRING, static_cast<WPARAM>(Selection(s)),
                                reinterpret_cast<LPARAM>(prefix));
                if (found >= 0)
                    UserSelects(hwnd, s, static_cast<int>(found));
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (s->dropped) {
                // A double click is passed on as a plain press, the only press MouseWhileDropped
                // knows.
                MouseWhileDropped(hwnd, s, WM_LBUTTONDOWN, lParam);
                return 0;
            }
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT button = ButtonRect(hwnd);
            // Without an edit a press anywhere opens the list; with one, only a press on the
            // button does.
            if (!s->edit) {
                SetFocus(hwnd);
                DropDown(hwnd, s);
            } else if (PtInRect(&button, p)) {
                SetFocus(s->edit);
                DropDown(hwnd, s);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (s->dropped)
                MouseWhileDropped(hwnd, s, message, lParam);
            return 0;
        case WM_MOUSEWHEEL:
            if (s->dropped)
                return SendMessage(s->list, message, wParam, lParam);
            return 0;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (s->edit)
                return SendMessage(s->edit, WM_SETTEXT, 0, lParam);
            // Without an edit the text can only be that of an entry: setting it selects the exact
            // match, and with no match the selection stays and CB_ERR is returned.
            const LRESULT found = SendMessage(s->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text ? text : ""));
            if (found < 0)
                return CB_ERR;
            SendMessage(s->list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
            ShowSelection(hwnd, s);
            return TRUE;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            if (s->edit)
                return SendMessage(s->edit, message, wParam, lParam);
            const int index = Selection(s);
            const std::string text = index >= 0 ? ItemText(s, index) : std::string();
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(text.size());
            return CopyTextInto(text, wParam, lParam);
        }
        default:
            return CbMessage(hwnd, s, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC ComboBoxWindowProc() {
    return ComboProc;
}

}  // namespace win::controls
