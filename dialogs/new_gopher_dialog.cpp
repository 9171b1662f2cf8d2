#include "dialogs/new_gopher_dialog.h"

#include "dialogs/port_text.h"
#include "platform/dialogs/dialogs.h"
#include "shell/settings.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

// The field widths of CurrentDescription, CurrentAddress and the port text.
constexpr int kDescriptionSize = 128;
constexpr int kAddressSize = 80;
constexpr int kPortTextSize = 10;

HelpButton newGopherHelp;

void LimitField(win::HWND dialog, int id, int size) {
    win::SendDlgItemMessage(dialog, id, win::EM_LIMITTEXT, static_cast<win::WPARAM>(size - 1), 0);
}

void ShowCurrentServer(win::HWND dialog) {
    LimitField(dialog, kNewGopherDescriptionField, kDescriptionSize);
    LimitField(dialog, kNewGopherAddressField, kAddressSize);
    LimitField(dialog, kNewGopherPortField, kPortTextSize);
    win::SetDlgItemText(dialog, kNewGopherAddressField, Settings.CurrentAddress.c_str());
    win::SetDlgItemInt(dialog, kNewGopherPortField,
                       static_cast<win::UINT>(static_cast<win::WORD>(Settings.CurrentPort)),
                       win::FALSE);
    win::SetDlgItemText(dialog, kNewGopherDescriptionField, "");
}

void StoreCurrentServer(win::HWND dialog) {
    char description[kDescriptionSize];
    char address[kAddressSize];
    char port[kPortTextSize];
    win::GetDlgItemText(dialog, kNewGopherDescriptionField, description, kDescriptionSize);
    win::GetDlgItemText(dialog, kNewGopherAddressField, address, kAddressSize);
    win::GetDlgItemText(dialog, kNewGopherPortField, port, kPortTextSize);
    Settings.CurrentDescription = description;
    Settings.CurrentAddress = address;
    // The Recent menu then names the new page by its host.
    if (Settings.CurrentDescription.empty())
        Settings.CurrentDescription = Settings.CurrentAddress;
    Settings.CurrentPort = PortFromText(port);
}

void End(win::HWND dialog, int result) {
    ReleaseHelpIcons(&newGopherHelp);
    win::EndDialog(dialog, result);
}

win::BOOL NewGopherDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                              win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            ShowCurrentServer(dialog);
            newGopherHelp = {};
            // The address, selected, so typing replaces it.
            win::SendMessage(
                dialog, win::WM_NEXTDLGCTL,
                reinterpret_cast<win::WPARAM>(win::GetDlgItem(dialog, kNewGopherAddressField)),
                win::TRUE);
            return win::FALSE;
        case win::WM_COMMAND:
            switch (win::LOWORD(wParam)) {
                case win::IDOK:
                    StoreCurrentServer(dialog);
                    End(dialog, win::IDOK);
                    return win::TRUE;
                case win::IDCANCEL:
                    End(dialog, win::IDCANCEL);
                    return win::TRUE;
                default:
                    return win::FALSE;
            }
        default:
            return HelpButtonMouse(dialog, &newGopherHelp, message, lParam, kNewGopherHelpContext);
    }
}

}  // namespace

int RunNewGopherDialog(win::HWND owner) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    const int result =
        win::DialogBox(instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kNewGopherDialog)),
                       owner, NewGopherDialogProc);
    return result == win::IDOK ? win::IDOK : win::IDCANCEL;
}
