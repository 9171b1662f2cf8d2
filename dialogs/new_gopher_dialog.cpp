/*
 * Runs a modal dialog that takes the server to connect to and, on OK, writes the answer into
 * Settings. RunNewGopherDialog starts it, WM_INITDIALOG fills the fields from Settings, and IDOK
 * hands them to StoreCurrentServer, which treats a gopher URL and a plain host with a port
 * differently. A refused URL keeps the dialog open. The help button state and the cut flag are
 * file-level variables that outlive a run, so they are reset at each start.
 */
#include "dialogs/new_gopher_dialog.h"

#include <string>

#include "dialogs/port_text.h"
#include "dialogs/refused_url.h"
#include "gopher/gopher_url.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "shell/current_server.h"
#include "shell/settings.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

// The field widths of CurrentDescription, CurrentAddress and the port text.
constexpr int kDescriptionSize = 128;
constexpr int kAddressSize = 80;
constexpr int kPortTextSize = 10;

HelpButton newGopherHelp;
// The address field's limit cut what was typed or pasted, and the text is
// still as long as the limit: a URL there may have lost its end.
bool addressCut = false;

// The limit is one below the buffer size, which leaves room for the terminating null: a size of 80
// allows 79 characters.
void LimitField(win::HWND dialog, int id, int size) {
    win::SendDlgItemMessage(dialog, id, win::EM_LIMITTEXT, static_cast<win::WPARAM>(size - 1), 0);
}

void ShowCurrentServer(win::HWND dialog) {
    LimitField(dialog, kNewGopherDescriptionField, kDescriptionSize);
    LimitField(dialog, kNewGopherAddressField, kAddressSize);
    LimitField(dialog, kNewGopherPortField, kPortTextSize);
    win::SetDlgItemText(dialog, kNewGopherAddressField, Settings.CurrentAddress.c_str());
    // The cast to WORD shows the port unsigned, so a stored -1 appears as 65535.
    win::SetDlgItemInt(dialog, kNewGopherPortField,
                       static_cast<win::UINT>(static_cast<win::WORD>(Settings.CurrentPort)),
                       win::FALSE);
    win::SetDlgItemText(dialog, kNewGopherDescriptionField, "");
}

void FocusAddress(win::HWND dialog) {
    // WM_NEXTDLGCTL, unlike a bare SetFocus, lets the dialog manager update the default button and
    // select the field's text.
    win::SendMessage(dialog, win::WM_NEXTDLGCTL,
                     reinterpret_cast<win::WPARAM>(win::GetDlgItem(dialog, kNewGopherAddressField)),
                     win::TRUE);
}

std::string CutUrlProblem() {
    return "The URL is longer than the " + std::to_string(kAddressSize - 1) +
           " characters the address field holds, so its end is missing.";
}

// A pasted gopher:// URL gives the host, port, type and selector; the port
// field is not read. False when the URL is refused: the user has been told
// why and the dialog stays open.
bool StoreUrl(win::HWND dialog, const char* address) {
    // A cut URL is refused before UseUrlAsCurrentServer sees it, because a shortened selector
    // could name a different item.
    const std::string cut = addressCut ? CutUrlProblem() : std::string();
    const std::string_view problem = addressCut ? cut : UseUrlAsCurrentServer(address);
    if (problem.empty())
        return true;
    ShowRefusedUrl(dialog, problem);
    FocusAddress(dialog);
    return false;
}

void StoreAddressAndPort(const char* address, const char* port) {
    Settings.CurrentAddress = address;
    Settings.CurrentPort = PortFromText(port);
    // Type '1' with an empty selector means the server's top menu. Both are set here because they
    // may still hold values from an earlier URL.
    Settings.CurrentType = '1';
    Settings.CurrentSelector.clear();
}

// False means a URL was refused; the function then returns before the description is stored.
bool StoreCurrentServer(win::HWND dialog) {
    char description[kDescriptionSize];
    char address[kAddressSize];
    char port[kPortTextSize];
    win::GetDlgItemText(dialog, kNewGopherDescriptionField, description, kDescriptionSize);
    win::GetDlgItemText(dialog, kNewGopherAddressField, address, kAddressSize);
    win::GetDlgItemText(dialog, kNewGopherPortField, port, kPortTextSize);
    if (IsGopherUrl(address)) {
        if (!StoreUrl(dialog, address))
            return false;
    } else {
        StoreAddressAndPort(address, port);
    }
    Settings.CurrentDescription = description;
    // The Recent menu then names the new page by its host.
    if (Settings.CurrentDescription.empty())
        Settings.CurrentDescription = Settings.CurrentAddress;
    return true;
}

// After EN_MAXTEXT the flag survives further changes until the text drops below 79 characters.
// Replacing one character by another at full length therefore still counts as cut.
void AddressChanged(win::HWND dialog, win::WORD notification) {
    if (notification == win::EN_MAXTEXT)
        addressCut = true;
    else if (notification == win::EN_CHANGE &&
             win::GetWindowTextLength(win::GetDlgItem(dialog, kNewGopherAddressField)) <
                 kAddressSize - 1)
        addressCut = false;
}

// Both ways of closing pass through here, so the help icons are released before the dialog ends.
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
            // Reset after the fields are filled, since setting their text can itself send change
            // notifications.
            newGopherHelp = {};
            addressCut = false;
            // The address, selected, so typing replaces it.
            FocusAddress(dialog);
            // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its own
            // choice.
            return win::FALSE;
        case win::WM_COMMAND:
            switch (win::LOWORD(wParam)) {
                case win::IDOK:
                    if (StoreCurrentServer(dialog))
                        End(dialog, win::IDOK);
                    return win::TRUE;
                case win::IDCANCEL:
                    End(dialog, win::IDCANCEL);
                    return win::TRUE;
                case kNewGopherAddressField:
                    AddressChanged(dialog, win::HIWORD(lParam));
                    return win::FALSE;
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
    // DialogBox returns -1 or 0 when it fails, and this turns either into IDCANCEL.
    return result == win::IDOK ? win::IDOK : win::IDCANCEL;
}
