// The dialog manager and the message box: dialogs built from DIALOG templates
// (see dialog_template.h for the format), modal and modeless, the keyboard
// interface of IsDialogMessage, the item helpers, and MessageBox.
#pragma once

#include "platform/base/types.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/user/user.h"

namespace win {

// Returns TRUE when it handled the message; then the dialog's result is
// DWL_MSGRESULT, except for WM_INITDIALOG (TRUE: focus the first control that
// takes it), WM_CTLCOLOR (the brush) and WM_QUERYDRAGICON (the icon), whose
// result is the returned value itself.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Modal: disables the owner's top-level window, runs its own message loop and
// returns the value given to EndDialog; -1 when the dialog cannot be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
// Modeless: shown when the template has WS_VISIBLE; ended with DestroyWindow.
// The caller's message loop passes its messages through IsDialogMessage.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
BOOL EndDialog(HWND dialog, int result);

// Handles the dialog's keyboard interface (Tab, arrows in a group, Enter,
// Escape, mnemonics) and dispatches every other message of the dialog and its
// controls; FALSE when msg belongs to another window.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most count - 1 bytes and a NUL; returns the bytes copied.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int count);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading and trailing blanks are allowed, anything else, or a number out of
// range, gives 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// MAKELONG(width, height) of the system font's dialog base units.
LONG GetDialogBaseUnits();
// Dialog units of this dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// MB_OK, MB_OKCANCEL, MB_YESNO... with an MB_ICON* and MB_DEFBUTTONn; returns
// the ID of the button pressed (IDOK, IDCANCEL, IDYES...), 0 on failure.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The numbered template a dialog was made from, or 0 (not a dialog, or a
// template given by name or built in code): the automation driver finds
// dialogs by it.
int GetDialogTemplateId(HWND dialog);

}  // namespace win

namespace win::dialogs {

// A dialog from a template in memory; templateId is what GetDialogTemplateId reports.
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                           DLGPROC proc, LPARAM initParam, int templateId = 0);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                               DLGPROC proc, LPARAM initParam, int templateId = 0);

}  // namespace win::dialogs
