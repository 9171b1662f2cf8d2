/*
 * Asks for one name and writes the query line for it into the caller's string. The string's
 * address arrives as the init parameter of WM_INITDIALOG and stays in answer until OK uses it.
 * More and Cancel end the dialog with their own ids and leave the string untouched.
 */
#include "views/cso_query_dialog.h"

#include "gopher/cso_query.h"
#include "views/engine_dialog.h"
#include "views/view_context.h"

namespace {

HelpButton csoQueryHelp;
std::string* answer = nullptr;

void TakeQuery(win::HWND dialog) {
    char name[kMaxCsoValue + 1];
    win::GetDlgItemText(dialog, kCsoQueryNameField, name, sizeof name);
    *answer = QuickCsoQueryLine(name);
    // Drops the CR LF for display, so a line of 20 characters shows 18. The line must have at
    // least two characters, or the unsigned subtraction would wrap.
    views::DialogText() = std::string_view(*answer).substr(0, answer->size() - 2);
}

win::BOOL CsoQueryDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                             win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            answer = reinterpret_cast<std::string*>(lParam);
            OpenEngineDialog(dialog, &csoQueryHelp);
            win::SetFocus(win::GetDlgItem(dialog, kCsoQueryNameField));
            // FALSE keeps the focus on the name field.
            return win::FALSE;
        case win::WM_COMMAND:
            switch (const int id = win::LOWORD(wParam)) {
                case win::IDOK:
                    TakeQuery(dialog);
                    CloseEngineDialog(dialog, &csoQueryHelp, id);
                    return win::TRUE;
                case kCsoQueryMoreButton:
                case win::IDCANCEL:
                    CloseEngineDialog(dialog, &csoQueryHelp, id);
                    return win::TRUE;
                default:
                    return win::FALSE;
            }
        default:
            return HelpButtonMouse(dialog, &csoQueryHelp, message, lParam, kCsoQueryHelpContext);
    }
}

}  // namespace

int ShowCsoQueryDialog(win::HWND owner, std::string* queryLine) {
    return RunEngineDialog(owner, kCsoQueryDialog, CsoQueryDialogProc,
                           reinterpret_cast<win::LPARAM>(queryLine));
}
