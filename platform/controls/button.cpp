// The "BUTTON" class: push and default push buttons, check boxes, radio
// buttons (plain and automatic) and group boxes.
#include <algorithm>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/control_constants.h"
#include "platform/controls/draw3d.h"

namespace win::controls {

namespace {

// The state kept for one button window. pushed is just the look, while tracking and spaceDown tell
// whether the mouse or the space bar began the press. The font handle is stored as it was sent and
// is not deleted here.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool tracking = false;  // the mouse is captured after a press on the button
    bool spaceDown = false;
    HFONT font = nullptr;
};

// The kind is a number in the style's low bits, not a set of flags, so it has to be compared with
// ==. It is read from the style anew because BM_SETSTYLE can change it.
DWORD KindOf(HWND hwnd) {
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsPushKind(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}
bool IsRadioKind(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
bool IsCheckKind(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

void Redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The siblings of an automatic radio button in its group, from the nearest
// WS_GROUP control at or before it up to the next WS_GROUP control.
void UncheckGroupSiblings(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    HWND start = hwnd;
    // Without a WS_GROUP control before it, the group starts at the first sibling.
    while (!(StyleOf(start) & WS_GROUP)) {
        HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    // For siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A, clears A and B,
    // and stops at D. The start is exempt from the stop test because it normally carries WS_GROUP
    // itself.
    for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != start && (StyleOf(w) & WS_GROUP))
            break;
        if (w != hwnd && (StyleOf(w) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// An automatic kind changes its own mark before the parent hears of the click, so a parent that
// asks with BM_GETCHECK gets the new value. The plain check box and radio button leave the mark to
// the parent.
void Click(HWND hwnd, ButtonState* s) {
    switch (KindOf(hwnd)) {
        case BS_AUTOCHECKBOX:
            SendMessage(hwnd, BM_SETCHECK, s->check ? BST_UNCHECKED : BST_CHECKED, 0);
            break;
        case BS_AUTO3STATE:
            // The mark runs through unchecked, checked and indeterminate: 0, 1, 2, then 0 again.
            SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
            break;
        case BS_AUTORADIOBUTTON:
            UncheckGroupSiblings(hwnd);
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
            break;
        default:
            break;
    }
    // The notification comes last because the parent may react by destroying the button; s must
    // not be used after it.
    NotifyParent(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, ButtonState* s, bool pushed) {
    // Mouse moves during a press come through here repeatedly, and this test saves a repaint when
    // nothing changes.
    if (s->pushed == pushed)
        return;
    s->pushed = pushed;
    Redraw(hwnd);
}

bool PointInside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The signed macros matter while the mouse is captured: a point left of or above the button
    // has negative coordinates, which must not turn into large positive ones.
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

void DrawLabel(HDC dc, HWND hwnd, RECT area, UINT format, bool enabled) {
    char text[512];
    const int length = GetWindowText(hwnd, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text, length, &area, format);
}

// The rectangle the label takes inside area, for the focus frame.
RECT LabelBounds(HDC dc, HWND hwnd, const RECT& area, UINT format) {
    char text[512];
    const int length = GetWindowText(hwnd, text, sizeof text);
    RECT measured = area;
    // DT_CALCRECT draws nothing and just sizes the rectangle, so the alignment has to be worked
    // out below. A text 40 wide centred in an area from 0 to 100 gets left = 30 and right = 70.
    DrawText(dc, text, length, &measured, format | DT_CALCRECT);
    const int width = measured.right - measured.left;
    const int height = measured.bottom - measured.top;
    RECT bounds = area;
    if (format & DT_CENTER) {
        bounds.left = area.left + (area.right - area.left - width) / 2;
    } else if (format & DT_RIGHT) {
        bounds.left = area.right - width;
    }
    bounds.right = bounds.left + width;
    // The height is centred whatever the format says, which fits the callers because they pass
    // DT_VCENTER.
    bounds.top = area.top + (area.bottom - area.top - height) / 2;
    bounds.bottom = bounds.top + height;
    return bounds;
}

// The label, and with the focus the dotted frame around it, a pixel wider
// on each side and growY taller.
void DrawFocusableLabel(HDC dc, HWND hwnd, const RECT& area, UINT format, int growY) {
    DrawLabel(dc, hwnd, area, format, IsWindowEnabled(hwnd) != FALSE);
    if (HasFocus(hwnd)) {
        RECT focus = LabelBounds(dc, hwnd, area, format);
        InflateRect(&focus, 1, growY);
        DrawFocusRect(dc, &focus);
    }
}

void PaintPushButton(HWND hwnd, HDC dc, const ButtonState* s, const RECT& client) {
    RECT face = DrawPushButtonFrame(dc, client, s->pushed, KindOf(hwnd) == BS_DEFPUSHBUTTON);
    // The label and its focus frame move one pixel right and down with the pressed face.
    if (s->pushed)
        OffsetRect(&face, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawFocusableLabel(dc, hwnd, face, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0);
}

void PaintMarkButton(HWND hwnd, HDC dc, const ButtonState* s, const RECT& client) {
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const DWORD kind = KindOf(hwnd);
    const bool textLeft = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
    const int markY = client.top + (client.bottom - client.top - kCheckMarkSize) / 2;
    // With BS_LEFTTEXT the mark sits at the right edge and the label ends 4 pixels before it;
    // otherwise the label starts 4 pixels after the mark.
    const int markX = textLeft ? client.right - kCheckMarkSize : client.left;
    if (IsRadioKind(kind)) {
        DrawRadioMark(dc, markX, markY, s->check != 0, s->pushed, enabled);
    } else {
        DrawCheckBoxMark(dc, markX, markY, s->check, s->pushed, enabled);
    }
    RECT label = client;
    if (textLeft) {
        label.right = markX - 4;
    } else {
        label.left = markX + kCheckMarkSize + 4;
    }
    DrawFocusableLabel(dc, hwnd, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 1);
}

void PaintGroupBox(HWND hwnd, HDC dc, const RECT& client) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    DrawGroupFrame(dc, client, tm.tmHeight);
    char text[512];
    const int length = GetWindowText(hwnd, text, sizeof text);
    if (length == 0)
        return;
    RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    RECT measured = label;
    DrawText(dc, text, length, &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The label is cut to the text plus 2 pixels, but does not pass the box's right margin. With
    // client.left 0 and a text 40 wide, the cleared strip runs from 6 to 50 and the text starts at
    // 8.
    label.right = std::min(label.right, measured.right + 2);
    label.left -= 2;
    SetBkMode(dc, OPAQUE);
    // Drawing no characters with ETO_OPAQUE fills the strip with the background colour, which
    // breaks the frame line behind the label.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &label, "", 0, nullptr);
    label.left += 2;
    DrawLabel(dc, hwnd, label, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(hwnd) != FALSE);
}

void Paint(HWND hwnd, ButtonState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // The font must be selected before the painters run, since they measure text with it. The old
    // one goes back before EndPaint gives up the DC.
    HFONT oldFont = SelectControlFont(dc, s->font);
    HBRUSH background = ControlBrush(hwnd, dc, CTLCOLOR_BTN);
    const DWORD kind = KindOf(hwnd);
    // A group box is drawn over the controls it frames: only its label is opaque.
    if (!IsPushKind(kind) && kind != BS_GROUPBOX)
        FillRect(dc, &client, background);
    if (IsPushKind(kind)) {
        PaintPushButton(hwnd, dc, s, client);
    } else if (kind == BS_GROUPBOX) {
        PaintGroupBox(hwnd, dc, client);
    } else {
        PaintMarkButton(hwnd, dc, s, client);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// The dialog manager uses these codes to move the default button frame with the focus and to treat
// radio buttons as a set. A group box answers as a static control.
LRESULT DialogCode(HWND hwnd) {
    const DWORD kind = KindOf(hwnd);
    if (kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadioKind(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // When AttachState returns false the message gets default handling, and the state is not
    // touched.
    if (!AttachState<ButtonState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    ButtonState* s = StateOf<ButtonState>(hwnd);
    const DWORD kind = KindOf(hwnd);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background is erased, which avoids flicker; Paint fills it where the kind
            // needs it.
            return 1;
        case WM_GETDLGCODE:
            return DialogCode(hwnd);
        // A group box frames other controls; clicks inside it are theirs.
        case WM_NCHITTEST:
            if (kind == BS_GROUPBOX)
                return HTTRANSPARENT;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<std::uintptr_t>(lParam)))
                Redraw(hwnd);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT: {
            // The default procedure must store the new text before the repaint reads it.
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            Redraw(hwnd);
            return r;
        }
        case WM_ENABLE:
            Redraw(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Losing the focus drops a press in progress without a click. Clearing spaceDown makes
            // a later release of the space bar do nothing.
            if (message == WM_KILLFOCUS) {
                if (s->tracking)
                    ReleaseCapture();
                s->tracking = s->spaceDown = false;
                SetPushed(hwnd, s, false);
            }
            Redraw(hwnd);
            return 0;
        case WM_LBUTTONDOWN:
        // The second press of a double click arrives as this message; handled like a normal press,
        // two quick clicks count as two.
        case WM_LBUTTONDBLCLK:
            if (kind == BS_GROUPBOX)
                return 0;
            SetFocus(hwnd);
            // Capture brings the moves and the release here even when the mouse has left the
            // button.
            SetCapture(hwnd);
            s->tracking = true;
            SetPushed(hwnd, s, true);
            return 0;
        case WM_MOUSEMOVE:
            // Dragging off the button raises it and dragging back presses it again, so a release
            // outside gives no click.
            if (s->tracking)
                SetPushed(hwnd, s, PointInside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!s->tracking)
                return 0;
            // The press is fully ended before Click, because the parent's handler may run a dialog
            // of its own or destroy the button.
            s->tracking = false;
            ReleaseCapture();
            if (s->pushed) {
                SetPushed(hwnd, s, false);
                Click(hwnd, s);
            }
            return 0;
        case WM_KEYDOWN:
            // spaceDown also filters out the repeated WM_KEYDOWN messages of a held key.
            if (wParam == VK_SPACE && kind != BS_GROUPBOX && !s->spaceDown) {
                s->spaceDown = true;
                SetPushed(hwnd, s, true);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && s->spaceDown) {
                s->spaceDown = false;
                SetPushed(hwnd, s, false);
                Click(hwnd, s);
            }
            return 0;
        case BM_CLICK:
            // A click by message skips the pressed look but has the same effect and notification
            // as one by mouse. A disabled button ignores it.
            if (kind != BS_GROUPBOX && IsWindowEnabled(hwnd))
                Click(hwnd, s);
            return 0;
        case BM_GETCHECK:
            return IsCheckKind(kind) || IsRadioKind(kind) ? s->check : 0;
        case BM_SETCHECK: {
            if (!IsCheckKind(kind) && !IsRadioKind(kind))
                return 0;
            UINT check = static_cast<UINT>(wParam);
            // Any value above indeterminate becomes checked, and so does indeterminate on a kind
            // with two states.
            if (check > BST_INDETERMINATE ||
                (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE)) {
                check = BST_CHECKED;
            }
            // Setting the mark sends the parent no notification, so clearing the siblings of a
            // radio button causes no extra BN_CLICKED.
            if (s->check != check) {
                s->check = check;
                Redraw(hwnd);
            }
            return 0;
        }
        case BM_GETSTATE:
            return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) |
                                        (HasFocus(hwnd) ? BST_FOCUS : 0));
        case BM_SETSTATE:
            SetPushed(hwnd, s, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            // The low 16 bits hold the button's own style and are replaced. The window styles
            // above them, WS_GROUP among them, survive.
            const DWORD style = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
            if (LOWORD(static_cast<std::uintptr_t>(lParam)))
                Redraw(hwnd);
            return 0;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC ButtonWindowProc() {
    return ButtonProc;
}

}  // namespace win::controls
