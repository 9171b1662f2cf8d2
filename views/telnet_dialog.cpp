/*
 * Runs the modal Telnet notice: the dialog procedure fills the login field from DialogText at
 * start and closes on OK or Cancel, and ShowTelnetNotice reduces the outcome to one of those two.
 */
#include "views/telnet_dialog.h"

#include "views/engine_dialog.h"
#include "views/view_context.h"

namespace {

HelpButton telnetHelp;

win::BOOL TelnetDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            OpenEngineDialog(dialog, &telnetHelp);
            win::SetDlgItemText(dialog, kTelnetLoginField, views::DialogText().c_str());
            return win::TRUE;
        case win::WM_COMMAND: {
            const int id = win::LOWORD(wParam);
            // Notifications from other controls go back unhandled and leave the dialog open.
            if (id != win::IDOK && id != win::IDCANCEL)
                return win::FALSE;
            CloseEngineDialog(dialog, &telnetHelp, id);
            return win::TRUE;
        }
        default:
            return HelpButtonMouse(dialog, &telnetHelp, message, lParam, kTelnetHelpContext);
    }
}

}  // namespace

int ShowTelnetNotice(win::HWND owner) {
    const int result = RunEngineDialog(owner, kTelnetDialog, TelnetDialogProc);
    // A result of -1, say, becomes IDCANCEL, so callers have two values to tell apart.
    return result == win::IDOK ? win::IDOK : win::IDCANCEL;
}
