// The keyboard interface of dialogs: Tab and Shift+Tab over the WS_TABSTOP
// controls, the arrow keys within a WS_GROUP group, Enter for the default
// push button, Escape for Cancel, and mnemonics (Alt+letter, or the letter
// alone when the focused control does not take characters).
#include <string>
#include <vector>

#include "platform/controls/control_common.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/mnemonic.h"

namespace win::dialogs {

namespace {

// A snapshot of the direct children in z-order, which is the order that Tab, the arrow keys and
// the mnemonic search all follow.
std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
    }
    return children;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// The style bits, not IsWindowVisible: a dialog is still hidden while
// WM_INITDIALOG runs.
bool CanTakeFocus(HWND control) {
    const DWORD style = StyleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

int IndexOf(const std::vector<HWND>& list, HWND control) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == control)
            return static_cast<int>(i);
    }
    return -1;
}

// Without a message this asks what the control wants in general; with one, the control can answer
// for that very key.
LRESULT CodeOf(HWND control, const MSG* msg = nullptr) {
    return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                       reinterpret_cast<LPARAM>(msg));
}

// Climbs from the focused window to the dialog's direct child, since only direct children appear
// in the Controls list. Gives null when the focus is outside the dialog or on the dialog itself.
HWND FocusedControl(HWND dialog) {
    HWND focus = GetFocus();
    // A combo box's edit has the focus for its combo box.
    while (focus && GetParent(focus) != dialog && IsChild(dialog, focus))
        focus = GetParent(focus);
    return focus && IsChild(dialog, focus) ? focus : nullptr;
}

// Only a control that exists and is disabled blocks the command. An id without a control is still
// sent, so Escape reports IDCANCEL in a dialog that has no Cancel button.
void SendCommand(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control && !IsWindowEnabled(control))
        return;
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)),
                MAKELONG(controls::HandleLowWord(control), BN_CLICKED));
}

// A focused push button wins over the dialog's default button; IDOK is the last resort when the
// dialog reports no default id.
int EnterTarget(HWND dialog, HWND focus) {
    if (focus && (CodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        return GetDlgCtrlID(focus);
    }
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The reply is packed: the high word says whether a default exists, the low word is its id.
    return HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID
               ? LOWORD(static_cast<std::uintptr_t>(def))
               : IDOK;
}

void ClickIfRadio(HWND control) {
    if (CodeOf(control) & DLGC_RADIOBUTTON)
        SendMessage(control, BM_CLICK, 0, 0);
}

// Returns true when the dialog has used up the key, and IsDialogMessage then neither translates
// nor dispatches it. False lets the key reach the control.
bool DialogKey(HWND dialog, const MSG* msg) {
    HWND focus = FocusedControl(dialog);
    // Asked of the window that receives the key, which may be the edit inside a combo box, while
    // focus is the combo box itself, the place to navigate from.
    const LRESULT code = msg->hwnd != dialog ? CodeOf(msg->hwnd, msg) : 0;
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (msg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                return false;
            const bool back = GetKeyState(VK_SHIFT) < 0;
            DialogSetFocus(dialog, GetNextDlgTabItem(dialog, focus, back));
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if ((code & DLGC_WANTARROWS) || !focus)
                return false;
            const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus, back);
            // With no other control to go to, the group search gives back focus itself. The test
            // keeps a lone radio button from being clicked again, yet the arrow key still counts
            // as handled.
            if (next && next != focus) {
                DialogSetFocus(dialog, next);
                ClickIfRadio(next);
            }
            return true;
        }
        case VK_RETURN:
            SendCommand(dialog, EnterTarget(dialog, focus));
            return true;
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

std::string TextOf(HWND control) {
    const int length = GetWindowTextLength(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Controls whose text is a label: buttons and text statics.
bool HasLabel(HWND control) {
    char name[16] = {};
    GetClassName(control, name, sizeof name);
    const std::string_view cls(name);
    if (cls == "BUTTON")
        return true;
    if (cls != "STATIC")
        return false;
    const DWORD style = StyleOf(control);
    // The static's type is a number within the style, not a set of flags, so it is masked out and
    // compared whole.
    const DWORD type = style & SS_TYPEMASK;
    const bool text = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                      type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    // With SS_NOPREFIX an ampersand is plain text and marks no mnemonic.
    return text && !(style & SS_NOPREFIX);
}

void Activate(HWND dialog, const std::vector<HWND>& list, int index) {
    HWND control = list[static_cast<std::size_t>(index)];
    const LRESULT code = CodeOf(control);
    // If nothing after the label can take the focus, nothing moves, but Mnemonic still reports the
    // key as handled.
    if (code & DLGC_STATIC) {
        // A label hands the focus to the control after it.
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < list.size(); ++i) {
            if (CanTakeFocus(list[i]) && !(CodeOf(list[i]) & DLGC_STATIC)) {
                DialogSetFocus(dialog, list[i]);
                return;
            }
        }
        return;
    }
    DialogSetFocus(dialog, control);
    if (code & DLGC_BUTTON)
        SendMessage(control, BM_CLICK, 0, 0);
}

// Searches from the control after the focused one, wraps round and tries the focused one last, so
// repeated presses cycle through buttons that share a letter. With 4 controls and the focus at
// index 2 the order is 3, 0, 1, 2; with no focus, from is -1 and the search starts at 0.
bool Mnemonic(HWND dialog, char typed) {
    if (typed == '\0')
        return false;
    const std::vector<HWND> list = Controls(dialog);
    if (list.empty())
        return false;
    const int from = IndexOf(list, FocusedControl(dialog));
    const int n = static_cast<int>(list.size());
    for (int step = 1; step <= n; ++step) {
        const int i = (from + step + n) % n;
        HWND control = list[static_cast<std::size_t>(i)];
        if (!CanTakeFocus(control) || !HasLabel(control))
            continue;
        if (MnemonicMatches(TextOf(control), typed)) {
            Activate(dialog, list, i);
            return true;
        }
    }
    return false;
}

// Virtual key codes of letters and digits equal their ASCII characters, so a cast is enough. Other
// keys give '\0', which Mnemonic refuses.
char CharacterOfKey(WPARAM vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<char>(vk);
    return '\0';
}

bool HandleKeyboard(HWND dialog, const MSG* msg) {
    switch (msg->message) {
        case WM_KEYDOWN:
            return DialogKey(dialog, msg);
        case WM_SYSKEYDOWN:
            return Mnemonic(dialog, CharacterOfKey(msg->wParam));
        case WM_SYSCHAR:
            return Mnemonic(dialog, static_cast<char>(msg->wParam));
        case WM_CHAR: {
            // Leaves space and the control characters to the focused control; space, for one,
            // presses a button.
            if (msg->wParam < 0x21 || msg->wParam > 0xFF)
                return false;
            const LRESULT code = msg->hwnd != dialog ? CodeOf(msg->hwnd, msg) : 0;
            if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
                return false;
            return Mnemonic(dialog, static_cast<char>(msg->wParam));
        }
        default:
            return false;
    }
}

}  // namespace

}  // namespace win::dialogs

namespace win {

// Wraps round the ends and tries the starting control last. If no tab stop can take the focus,
// control is returned unchanged, even when it is null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    using namespace dialogs;
    const std::vector<HWND> list = Controls(dialog);
    const int n = static_cast<int>(list.size());
    if (n == 0)
        return nullptr;
    // A control not in the list starts just outside it: going forward, from is n - 1 and the first
    // try is index 0; going back, from is 0 and the first try is n - 1.
    int from = IndexOf(list, control);
    if (from < 0)
        from = previous ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the second + n: with n = 5,
        // from = 1 and three steps back, -2 becomes 3.
        const int i = ((from + (previous ? -step : step)) % n + n) % n;
        HWND c = list[static_cast<std::size_t>(i)];
        if (CanTakeFocus(c) && (StyleOf(c) & WS_TABSTOP))
            return c;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    using namespace dialogs;
    const std::vector<HWND> list = Controls(dialog);
    const int at = IndexOf(list, control);
    if (at < 0)
        return nullptr;
    // A group runs from the nearest WS_GROUP control at or before this one up to the next WS_GROUP
    // control. With the style on indices 2 and 6 and the control at 4, first is 2 and end is 6;
    // going forward tries 5, then 2, then 3.
    int first = at;
    while (first > 0 && !(StyleOf(list[static_cast<std::size_t>(first)]) & WS_GROUP))
        --first;
    int end = at + 1;
    while (end < static_cast<int>(list.size()) &&
           !(StyleOf(list[static_cast<std::size_t>(end)]) & WS_GROUP)) {
        ++end;
    }
    const int n = end - first;
    for (int step = 1; step < n; ++step) {
        const int offset = ((at - first + (previous ? -step : step)) % n + n) % n;
        HWND c = list[static_cast<std::size_t>(first + offset)];
        if (CanTakeFocus(c))
            return c;
    }
    return control;
}

// TRUE means the message has been dealt with, by the keyboard interface or by the dispatch here,
// so the caller must not dispatch it again. This holds for mouse and paint messages of the dialog
// and its children too.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (!dialogs::HandleKeyboard(dialog, msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    // Whatever moved the focus (a click, a key the control handled itself),
    // the default push button follows it.
    if (dialogs::DialogState* state = dialogs::DialogStateOf(dialog)) {
        if (GetFocus() != state->lastFocus)
            dialogs::UpdateDefaultButton(dialog);
    }
    return TRUE;
}

}  // namespace win
