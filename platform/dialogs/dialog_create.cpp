// Dialogs from templates: the font and its base units, the frame sized for
// the template's client area, the controls in tab order, WM_INITDIALOG and
// its focus rule; and the modal loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls/control_common.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"

namespace win::dialogs {

namespace {

// Returns null when the template names no usable font; the units and controls then go by the
// default font.
HFONT CreateDialogFont(const DialogTemplate& t) {
    if (t.pointSize <= 0 || t.fontFace.empty())
        return nullptr;
    LOGFONT lf;
    // Points become pixels at 96 per inch, with 36 added to round to nearest: 8 points give 804 /
    // 72 = 11. The minus sign asks for character height, without the internal leading.
    lf.lfHeight = -((t.pointSize * 96 + 36) / 72);
    // The original's dialog fonts are bold.
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    t.fontFace.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BaseUnits UnitsOf(HFONT font) {
    const TEXTMETRIC tm = controls::ControlFontMetrics(nullptr, font);
    // At least one pixel each way, so metrics of zero cannot collapse the whole layout.
    return BaseUnits{std::max(1, tm.tmAveCharWidth), std::max(1, tm.tmHeight)};
}

// The frame's thickness depends on the style, so size by the client area the
// window got and correct by the difference.
void FitClientArea(HWND hwnd, int width, int height) {
    // Build creates the window with the client size as its outer size, so the client area starts
    // too small. If 200 x 100 is wanted and the client came out as 194 x 75, the window grows by 6
    // and 25.
    RECT client;
    RECT window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    const int dx = width - (client.right - client.left);
    const int dy = height - (client.bottom - client.top);
    if (dx == 0 && dy == 0)
        return;
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left + dx,
                 window.bottom - window.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stops at the first control that cannot be created; Build then destroys the dialog together with
// the children made so far.
bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& t,
                    const DialogState& s) {
    for (const ControlTemplate& c : t.controls) {
        // Position and size map separately, as the original's do.
        const RECT r = DialogUnitsToPixels(RECT{c.x, c.y, c.cx, c.cy}, s.units);
        // For a child window the menu argument carries the control id. The cast to WORD keeps 16
        // bits, so an id of -1 becomes 65535.
        HWND control = CreateWindowEx(
            0, c.className.c_str(), c.text.c_str(), c.style, r.left, r.top, r.right, r.bottom,
            dialog, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(c.id))),
            instance, nullptr);
        if (!control) {
            std::fprintf(stderr, "dialog: cannot create control %d of class \"%s\"\n", c.id,
                         c.className.c_str());
            return false;
        }
        // The controls borrow the font, which stays with the dialog's state. No redraw is asked
        // for, as the dialog is still hidden.
        if (s.font)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    }
    return true;
}

// The first button with the default style wins; 0 stands for no default.
int TemplateDefaultId(const DialogTemplate& t) {
    for (const ControlTemplate& c : t.controls) {
        if (c.className == "BUTTON" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return c.id;
    }
    return 0;
}

// The position is in dialog units and so depends on the font. It is counted from the owner's
// client corner unless there is no owner or DS_ABSALIGN is set.
POINT Origin(const DialogTemplate& t, HWND owner, BaseUnits units) {
    POINT origin{HorizontalUnitsToPixels(t.x, units), VerticalUnitsToPixels(t.y, units)};
    if (owner && !(t.style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    return origin;
}

void RunInitDialog(HWND dialog, DialogState* state, LPARAM initParam) {
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero answer asks for the first tab stop to get the focus; zero means the procedure has
    // placed the focus itself.
    const LRESULT focusFirst =
        SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    // The procedure may have destroyed the dialog, and then state is already freed and must not be
    // touched.
    if (!IsWindow(dialog))
        return;
    if (focusFirst && first) {
        DialogSetFocus(dialog, first);
    } else {
        HWND focus = GetFocus();
        // Focus outside the dialog is not remembered, so activation will not try to restore it.
        state->focusSave = focus && IsChild(dialog, focus) ? focus : nullptr;
    }
    UpdateDefaultButton(dialog);
}

// Common path for modal and modeless dialogs. Returns null on failure, and also when the dialog
// was destroyed during WM_INITDIALOG. Once the window exists it owns the state and frees it on
// WM_NCDESTROY.
HWND Build(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
           int templateId, bool modal) {
    if (!controls::RegisterControlClasses() || !RegisterDialogClass())
        return nullptr;
    auto* state = new DialogState();
    state->proc = proc;
    state->templateId = templateId;
    // The order matters: the units are measured from the font, and the size and origin are
    // computed from the units.
    state->font = CreateDialogFont(t);
    state->ownsFont = state->font != nullptr;
    state->units = UnitsOf(state->font);
    state->defaultId = TemplateDefaultId(t);

    const int width = HorizontalUnitsToPixels(t.cx, state->units);
    const int height = VerticalUnitsToPixels(t.cy, state->units);
    const POINT origin = Origin(t, owner, state->units);
    const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    // Kept hidden so the controls and WM_INITDIALOG are finished before anything shows. A modeless
    // dialog is shown at the end of Build, a modal one by DialogBoxIndirectParam.
    const DWORD style = t.style & ~WS_VISIBLE;
    HWND dialog = CreateWindowEx(exStyle, kDialogClass, t.caption.c_str(), style, origin.x,
                                 origin.y, width, height, owner, nullptr, instance, state);
    if (!dialog) {
        if (state->ownsFont)
            DeleteObject(state->font);
        delete state;
        return nullptr;
    }
    FitClientArea(dialog, width, height);
    // Destroying the window also releases the state and font, so neither is deleted here.
    if (!CreateControls(dialog, instance, t, *state)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    RunInitDialog(dialog, state, param);
    if (!IsWindow(dialog))
        return nullptr;
    if (!modal && (t.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

// Numeric names come as a small integer in the pointer or as text such as "#12", which gives 12.
// Other names have no id and give 0.
int TemplateIdOf(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return LOWORD(reinterpret_cast<std::uintptr_t>(name));
    if (name && name[0] == '#')
        return std::atoi(name + 1);
    return 0;
}

bool LoadTemplate(LPCSTR name, DialogTemplate* out) {
    res::ResourceText found;
    if (!res::FindResource("DIALOG", name, &found)) {
        std::fprintf(stderr, "dialog: no DIALOG resource %d\n", TemplateIdOf(name));
        return false;
    }
    TemplateError error;
    if (!ParseDialogTemplate(std::string_view(found.text, found.length), out, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", found.scriptName ? found.scriptName : "dialog",
                     found.firstLine + error.line - 1, error.message.c_str());
        return false;
    }
    return true;
}

// A close of the program (a signal, the host's close button) is a WM_CLOSE
// posted to its unowned top-level windows; the dialog's own close is not one.
bool IsProgramClose(const MSG& msg, HWND dialog) {
    // Child windows and owned windows are left out, so closing another dialog or a tool window is
    // not taken for the end of the program.
    return msg.message == WM_CLOSE && msg.hwnd && msg.hwnd != dialog &&
           (GetWindowLong(msg.hwnd, GWL_STYLE) & WS_CHILD) == 0 && GetParent(msg.hwnd) == nullptr;
}

// As Cancel would, through the dialog's own handling of it; a dialog whose
// Cancel does not end it is ended all the same, since the program is closing.
void EndAsCancel(HWND dialog) {
    // Sent, not posted, so the outcome is known on return. The state is looked up afterwards
    // because the handler may have destroyed the dialog.
    SendMessage(dialog, WM_COMMAND, IDCANCEL,
                MAKELONG(controls::HandleLowWord(GetDlgItem(dialog, IDCANCEL)), BN_CLICKED));
    DialogState* state = DialogStateOf(dialog);
    if (state && !state->ended)
        EndDialog(dialog, IDCANCEL);
}

// Runs until EndDialog sets the flag or the window is destroyed. Messages for the program's other
// windows are dispatched here too, so they keep working.
int RunModalLoop(HWND dialog) {
    DialogState* state = DialogStateOf(dialog);
    while (state && !state->ended) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // Leave the quit for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return IDCANCEL;
        }
        if (IsProgramClose(msg, dialog)) {
            EndAsCancel(dialog);
            // The close reaches the window once the dialog's caller has
            // returned to a loop further out.
            PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        } else if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Handling the message may have destroyed the dialog and freed its state, so the old
        // pointer is not trusted.
        state = DialogStateOf(dialog);
    }
    // A dialog destroyed without EndDialog counts as cancelled.
    return state ? state->result : IDCANCEL;
}

}  // namespace

// Returns the EndDialog result, or -1 when the dialog could not be built. The owner is replaced by
// its top-level window, since that is the one to disable.
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                           LPARAM initParam, int templateId) {
    HWND ownerTop = controls::TopLevelOf(owner);
    HWND dialog = Build(instance, t, ownerTop, proc, initParam, templateId, true);
    if (!dialog)
        return -1;
    // EnableWindow reports whether the window was disabled already. In that case it stays disabled
    // afterwards, so a nested dialog does not free a window that an outer one holds.
    const bool ownerWasDisabled = ownerTop && EnableWindow(ownerTop, FALSE);
    DialogState* state = DialogStateOf(dialog);
    // A dialog ended during WM_INITDIALOG is never shown, and the loop below returns at once.
    if (state && !state->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    const int result = RunModalLoop(dialog);
    // The owner is enabled before the dialog is hidden, since a disabled window cannot take the
    // activation.
    if (ownerTop && IsWindow(ownerTop) && !ownerWasDisabled)
        EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        if (ownerTop && IsWindow(ownerTop))
            SetActiveWindow(ownerTop);
        // Modal dialogs are destroyed here and not in EndDialog, so the dialog procedure can
        // finish its message on a live window.
        DestroyWindow(dialog);
    }
    return result;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND owner,
                               DLGPROC proc, LPARAM initParam, int templateId) {
    const bool child = (t.style & WS_CHILD) != 0;
    // A child dialog needs its direct parent, while a popup is owned by the top-level window above
    // it.
    return Build(instance, t, child ? owner : controls::TopLevelOf(owner), proc, initParam,
                 templateId, false);
}

}  // namespace win::dialogs

namespace win {

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    dialogs::DialogTemplate t;
    // Loading has already written the reason to stderr; -1 is the same answer as for a dialog that
    // could not be built.
    if (!dialogs::LoadTemplate(templateName, &t))
        return -1;
    return dialogs::DialogBoxIndirectParam(instance, t, owner, proc, initParam,
                                           dialogs::TemplateIdOf(templateName));
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    // The template can be a local because the whole dialog is built before the call returns.
    dialogs::DialogTemplate t;
    if (!dialogs::LoadTemplate(templateName, &t))
        return nullptr;
    return dialogs::CreateDialogIndirectParam(instance, t, owner, proc, initParam,
                                              dialogs::TemplateIdOf(templateName));
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
    dialogs::DialogState* state = dialogs::DialogStateOf(dialog);
    if (!state)
        return FALSE;
    // Only records the end and the result; RunModalLoop reads both when it next checks the state.
    state->ended = true;
    state->result = result;
    // Wakes the modal loop when the end comes from outside a message.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// Gives 0 for a window that is not a dialog and for a template known only by a text name.
int GetDialogTemplateId(HWND dialog) {
    const dialogs::DialogState* state = dialogs::DialogStateOf(dialog);
    return state ? state->templateId : 0;
}

}  // namespace win
