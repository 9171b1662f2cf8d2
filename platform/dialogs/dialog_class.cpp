// The dialog window class: it hands each message to the dialog procedure and
// gives the default dialog behaviour for what the procedure leaves.
#include "platform/controls/control_common.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"

namespace win::dialogs {

namespace {

// DWL_MSGRESULT, a reserved slot and DWL_USER (pointer-sized).
constexpr int kDialogExtraBytes = 16;

// For these messages the dialog procedure's return value is itself the answer, such as a brush or
// the focus choice. For others it only says whether the message was handled, and the answer is
// read from DWL_MSGRESULT.
bool ResultIsReturnValue(UINT message) {
    return message == WM_INITDIALOG || message == WM_CTLCOLOR || message == WM_QUERYDRAGICON ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Build passes the DialogState as the creation parameter. Attaching it this early lets the
    // dialog procedure see the creation messages that follow.
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowData(hwnd, cs->lpCreateParams);
    }
    DialogState* state = DialogStateOf(hwnd);
    if (message == WM_PAINT) {
        // The original erases a dialog before its procedure paints, so what
        // the procedure draws through GetDC survives the default painting.
        RECT update;
        // Passing TRUE makes the call send WM_ERASEBKGND when an erase is pending; the rectangle
        // itself is not used.
        GetUpdateRect(hwnd, &update, TRUE);
    }
    if (state && state->proc) {
        // Cleared before each call, so a procedure that returns TRUE without storing a result
        // answers 0 and not a value left from an earlier message.
        SetWindowLong(hwnd, DWL_MSGRESULT, 0);
        const BOOL handled = state->proc(hwnd, message, wParam, lParam);
        // The procedure may have destroyed its own dialog.
        if (!IsWindow(hwnd))
            return 0;
        if (handled) {
            if (ResultIsReturnValue(message)) {
                // Going through an unsigned type prevents sign extension: a brush value of
                // 0x80000001 stays that on 64 bits instead of becoming 0xFFFFFFFF80000001.
                return static_cast<LRESULT>(static_cast<std::uint32_t>(handled));
            }
            return GetWindowLong(hwnd, DWL_MSGRESULT);
        }
    }
    return DefDlgProc(hwnd, message, wParam, lParam);
}

// Asks the control instead of comparing class names, so a custom control that answers with these
// codes takes part in the default button handling.
bool IsPushButton(HWND control) {
    return (SendMessage(control, WM_GETDLGCODE, 0, 0) &
            (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The result is a colour index plus one in the form of a brush handle, not a created object, so
// nobody deletes it. The added one keeps colour index 0 distinct from a null brush.
HBRUSH DefaultControlColour(HDC dc, UINT type) {
    const bool white = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
    const int background = white ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(white ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(background + 1));
}

void EraseBackground(HWND dialog, HDC dc) {
    RECT client;
    GetClientRect(dialog, &client);
    // The dialog sends the message to itself so that its procedure can choose the brush; if the
    // procedure leaves it, DefDlgProc supplies the default.
    LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                MAKELONG(controls::HandleLowWord(dialog), CTLCOLOR_DLG));
    if (brush == 0)
        brush = reinterpret_cast<LRESULT>(DefaultControlColour(dc, CTLCOLOR_DLG));
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(brush));
}

// Controls share the dialog's font, so it is deleted only with the state. Clearing the window data
// makes later DialogStateOf calls return null.
void ReleaseState(HWND dialog) {
    DialogState* state = DialogStateOf(dialog);
    if (!state)
        return;
    if (state->ownsFont && state->font)
        DeleteObject(state->font);
    delete state;
    SetWindowData(dialog, nullptr);
}

}  // namespace

bool RegisterDialogClass() {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kDialogClass, &wc))
        return true;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DialogWindowProc;
    wc.cbWndExtra = kDialogExtraBytes;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_BTNFACE + 1});
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
}

// Accepts a handle of whatever kind: dead windows and other classes give null. The class check is
// needed because the window data of another class is not a DialogState. Callers ask again after
// sending messages, since the dialog may be gone by then.
DialogState* DialogStateOf(HWND hwnd) {
    if (!IsWindow(hwnd))
        return nullptr;
    char name[16] = {};
    GetClassName(hwnd, name, sizeof name);
    if (std::string_view(name) != kDialogClass)
        return nullptr;
    return static_cast<DialogState*>(GetWindowData(hwnd));
}

void DialogSetFocus(HWND dialog, HWND control) {
    if (!control)
        return;
    // Controls that accept EM_SETSEL get their contents selected on entry, so typing replaces the
    // old text. The range is packed as start 0 in the low word and 0xFFFF in the high word.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    }
    SetFocus(control);
    // Looked up after SetFocus, whose messages can run program code that destroys the dialog.
    if (DialogState* state = DialogStateOf(dialog))
        state->focusSave = control;
    UpdateDefaultButton(dialog);
}

// Moves the default look to the button that Enter would press. With OK as defaultId, focus on a
// Cancel push button gives Cancel the look, and focus on an edit gives it back to OK; defaultId
// itself does not change.
void UpdateDefaultButton(HWND dialog) {
    DialogState* state = DialogStateOf(dialog);
    if (!state)
        return;
    HWND focus = GetFocus();
    // Focus in another window leaves the buttons as they are; no focus at all falls through to the
    // default id.
    if (focus && !IsChild(dialog, focus))
        return;
    state->lastFocus = focus;
    HWND target = focus && IsPushButton(focus) ? focus : GetDlgItem(dialog, state->defaultId);
    if (target && !IsPushButton(target))
        target = nullptr;
    // Other buttons lose the look before the target gains it, so two are not left marked. Only
    // buttons whose look is wrong get BM_SETSTYLE, which spares needless redraws.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
        if (c != target && (code & DLGC_DEFPUSHBUTTON)) {
            SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
    if (target && (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessage(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace win::dialogs

namespace win {

// Default handling for what the dialog procedure did not take. A null state is allowed for,
// because messages also arrive before the state is attached.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace dialogs;
    DialogState* state = DialogStateOf(dialog);
    switch (message) {
        case WM_ERASEBKGND:
            EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_CTLCOLOR:
            return reinterpret_cast<LRESULT>(DefaultControlColour(
                reinterpret_cast<HDC>(wParam), HIWORD(static_cast<std::uintptr_t>(lParam))));
        case WM_CLOSE: {
            // Closing is Cancel, unless Cancel is there and disabled.
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel))
                return 0;
            // Nothing is destroyed here; the dialog ends only if the IDCANCEL command is answered
            // that way.
            PostMessage(dialog, WM_COMMAND, IDCANCEL,
                        MAKELONG(controls::HandleLowWord(cancel), BN_CLICKED));
            return 0;
        }
        case WM_ACTIVATE:
            if (!state)
                break;
            // Losing activation records the focused control, and regaining it puts the focus back
            // there.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(dialog, focus))
                    state->focusSave = focus;
            } else if (state->focusSave && IsChild(dialog, state->focusSave)) {
                SetFocus(state->focusSave);
                UpdateDefaultButton(dialog);
            } else {
                // No control has the focus: the dialog keeps it, so its keys
                // still reach IsDialogMessage.
                SetFocus(dialog);
            }
            return 0;
        case WM_SETFOCUS:
            // Focus given to the dialog window itself is passed on to the remembered control while
            // that is still a child.
            if (state && state->focusSave && IsChild(dialog, state->focusSave)) {
                SetFocus(state->focusSave);
            }
            return 0;
        case WM_NEXTDLGCTL: {
            // With lParam nonzero, wParam is the control's handle; otherwise it is a direction,
            // and nonzero means the previous tab stop.
            HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
            DialogSetFocus(dialog, target);
            return 0;
        }
        case DM_GETDEFID:
            if (!state || state->defaultId == 0)
                return 0;
            // The marker in the high word tells a real id from no answer: default id 1 gives
            // 0x534B0001.
            return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
        case DM_SETDEFID:
            if (!state)
                return FALSE;
            state->defaultId = static_cast<int>(static_cast<WORD>(wParam));
            UpdateDefaultButton(dialog);
            return TRUE;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
        case WM_NCDESTROY: {
            // The state is freed after the default handler, on the window's last message. Pointers
            // to it held further up the call stack are dead from here on.
            const LRESULT r = DefWindowProc(dialog, message, wParam, lParam);
            ReleaseState(dialog);
            return r;
        }
        default:
            break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace win
