/*
 * Gives modal dialogs a common way to run, open and close, in which a failed creation reads as
 * Cancel.
 */
#include "views/engine_dialog.h"

#include "platform/user/user.h"
#include "views/dialog_placement.h"
#include "views/view_context.h"

int RunEngineDialog(win::HWND owner, int templateId, win::DLGPROC proc, win::LPARAM initParam) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    const int result = win::DialogBoxParam(
        instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(templateId)), owner, proc, initParam);
    return result == -1 ? win::IDCANCEL : result;
}

// Overwrites the image handles in help without releasing them, so every opening must have been
// matched by CloseEngineDialog before the next.
void OpenEngineDialog(win::HWND dialog, HelpButton* help) {
    CenterDialogOnMainWindow(dialog);
    *help = {};
    win::SetWindowText(dialog, views::DialogText().c_str());
}

void CloseEngineDialog(win::HWND dialog, HelpButton* help, int result) {
    ReleaseHelpIcons(help);
    win::EndDialog(dialog, result);
}
