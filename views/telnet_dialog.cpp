#include "views/telnet_dialog.h"

#include "engine/engine_state.h"
#include "platform/dialogs/dialogs.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

HelpButton telnetHelp;

win::BOOL TelnetDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            // A press left waiting by an earlier notice must not turn this
            // dialog's first release into a help request.
            telnetHelp = {};
            win::SetWindowText(dialog, Engine.DialogText.c_str());
            win::SetDlgItemText(dialog, kTelnetLoginField, Engine.DialogText.c_str());
            return win::TRUE;
        case win::WM_COMMAND: {
            const int id = win::LOWORD(wParam);
            if (id != win::IDOK && id != win::IDCANCEL)
                return win::FALSE;
            ReleaseHelpIcons(&telnetHelp);
            win::EndDialog(dialog, id);
            return win::TRUE;
        }
        default:
            return HelpButtonMouse(dialog, &telnetHelp, message, lParam, kTelnetHelpContext);
    }
}

}  // namespace

int ShowTelnetNotice(win::HWND owner) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    const int result =
        win::DialogBox(instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kTelnetDialog)), owner,
                       TelnetDialogProc);
    return result == win::IDOK ? win::IDOK : win::IDCANCEL;
}
