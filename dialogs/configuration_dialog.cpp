/*
 * Shows the settings in a modal dialog and stores them when it is confirmed. Open fills the
 * controls and makes a working copy of the associations in Configuration; New, Edit and Delete
 * change that copy and the list box together, with line n standing for association n. OK reads the
 * fields back, gives the working copy to Settings and saves, whereas Cancel frees the copy. Edit
 * and Delete take the selected line's number as the index into the copy, so both must stay in the
 * same order.
 */
#include "dialogs/configuration_dialog.h"

#include <cstring>
#include <string>

#include "dialogs/association_dialog.h"
#include "dialogs/association_line.h"
#include "dialogs/browse_buttons.h"
#include "dialogs/port_text.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

// Each field holds what its setting does; the port text is read from at most 9 characters.
constexpr int kDescriptionSize = decltype(AppSettings::ServerDescription)::kCapacity;
constexpr int kAddressSize = decltype(AppSettings::ServerAddress)::kCapacity;
constexpr int kPortTextSize = 10;
constexpr int kDirectorySize = decltype(AppSettings::Directory)::kCapacity;

// A fixed pitch keeps the list's blank-padded columns under their labels.
constexpr const char* kListFace = "Courier";
// A negative height asks for a character height of 10, not a cell height of 10.
constexpr int kListFontHeight = -10;
constexpr int kListFontWeight = 400;

win::HINSTANCE InstanceOf(win::HWND window) {
    return reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(window, win::GWL_HINSTANCE));
}

win::LRESULT ListMessage(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam) {
    return win::SendDlgItemMessage(dialog, kConfigAssociationList, message, wParam, lParam);
}

// Gives -1 with no line selected; AssociationAt and RemoveAssociationAt reject it, so Edit and
// Delete then do nothing.
int SelectedLine(win::HWND dialog) {
    return static_cast<int>(ListMessage(dialog, win::LB_GETCURSEL, 0, 0));
}

void EnableButton(win::HWND dialog, int id, bool enabled) {
    win::EnableWindow(win::GetDlgItem(dialog, id), enabled ? win::TRUE : win::FALSE);
}

void UseListFont(win::HWND dialog) {
    win::LOGFONT font = Settings.FontDescription;
    std::strncpy(font.lfFaceName, kListFace, win::LF_FACESIZE - 1);
    // strncpy writes no NUL when a name fills the space, so the last place is closed by hand.
    font.lfFaceName[win::LF_FACESIZE - 1] = '\0';
    font.lfHeight = kListFontHeight;
    font.lfWeight = kListFontWeight;
    // The list box does not take ownership of the font, so the handle is kept for WM_DESTROY to
    // delete.
    Configuration.listFont = win::CreateFontIndirect(&font);
    ListMessage(dialog, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(Configuration.listFont),
                win::FALSE);
}

void ShowField(win::HWND dialog, int id, int size, const char* text) {
    // The size counts the closing NUL and the limit does not: a port field of size 10 accepts 9
    // typed characters.
    win::SendDlgItemMessage(dialog, id, win::EM_LIMITTEXT, static_cast<win::WPARAM>(size - 1), 0);
    win::SetDlgItemText(dialog, id, text);
}

void ShowSwitch(win::HWND dialog, int id, int on) {
    win::CheckDlgButton(dialog, id, on ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void ShowSettings(win::HWND dialog) {
    ShowField(dialog, kConfigDescriptionField, kDescriptionSize,
              Settings.ServerDescription.c_str());
    ShowField(dialog, kConfigAddressField, kAddressSize, Settings.ServerAddress.c_str());
    // Sets the length limit; the number itself is written by the next call.
    ShowField(dialog, kConfigPortField, kPortTextSize, "");
    // Through WORD a negative 16-bit value appears as the unsigned port it stands for: -15536 as
    // 50000.
    win::SetDlgItemInt(dialog, kConfigPortField,
                       static_cast<win::UINT>(static_cast<win::WORD>(Settings.ServerPort)),
                       win::FALSE);
    ShowSwitch(dialog, kConfigConnectBox, Settings.Connect);
    ShowSwitch(dialog, kConfigLinksBox, Settings.DisplayLinks);
    ShowField(dialog, kConfigDirectoryField, kDirectorySize, Settings.Directory.c_str());
}

std::string FieldText(win::HWND dialog, int id, int size) {
    // The buffer has room for the text and its NUL; the resize then cuts it to the length
    // GetDlgItemText reports, so no NULs trail the string.
    std::string text(static_cast<std::size_t>(size), '\0');
    text.resize(static_cast<std::size_t>(win::GetDlgItemText(dialog, id, text.data(), size)));
    return text;
}

int SwitchOf(win::HWND dialog, int id) {
    return win::IsDlgButtonChecked(dialog, id) == win::BST_CHECKED ? 1 : 0;
}

// Reads the live controls, so OnCommand calls CloseConfiguration before it ends the dialog.
void StoreSettings(win::HWND dialog) {
    Settings.ServerDescription = FieldText(dialog, kConfigDescriptionField, kDescriptionSize);
    Settings.ServerAddress = FieldText(dialog, kConfigAddressField, kAddressSize);
    // The current address and port follow the configured ones at once, replacing whatever they
    // held.
    Settings.CurrentAddress = Settings.ServerAddress;
    Settings.ServerPort = PortFromText(FieldText(dialog, kConfigPortField, kPortTextSize));
    Settings.CurrentPort = Settings.ServerPort;
    Settings.Connect = SwitchOf(dialog, kConfigConnectBox);
    Settings.DisplayLinks = SwitchOf(dialog, kConfigLinksBox);
    Settings.Directory = FieldText(dialog, kConfigDirectoryField, kDirectorySize);
}

void AddLine(win::HWND dialog, const Association& association) {
    const std::string line = AssociationLine(association);
    ListMessage(dialog, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(line.c_str()));
}

void ListAssociations(win::HWND dialog) {
    // A deep copy, so edits do not reach Settings until OK hands it over.
    Configuration.workingCopy = CopyAssociationList(Settings.Associations);
    for (const Association* node = Configuration.workingCopy.head->next; node; node = node->next)
        AddLine(dialog, *node);
}

void NewCommand(win::HWND dialog) {
    // Resets the record shared with the association dialog, so nothing from an earlier edit is
    // carried into a new association.
    EditedAssociation = Association{};
    if (RunAssociationDialog(dialog) != win::IDOK)
        return;
    AppendAssociation(&Configuration.workingCopy, EditedAssociation);
    AddLine(dialog, EditedAssociation);
}

void EditCommand(win::HWND dialog) {
    const int index = SelectedLine(dialog);
    Association* record = AssociationAt(Configuration.workingCopy, index);
    if (!record)
        return;
    // The dialog works on EditedAssociation, not on the record, so cancelling it leaves the list
    // untouched.
    CopyAssociationFields(*record, &EditedAssociation);
    if (RunAssociationDialog(dialog) != win::IDOK)
        return;
    CopyAssociationFields(EditedAssociation, record);
    const std::string line = AssociationLine(*record);
    // The old line goes and the new text is inserted at the same index, which keeps line and
    // association numbers in step; an added line could land elsewhere.
    ListMessage(dialog, win::LB_DELETESTRING, static_cast<win::WPARAM>(index), 0);
    ListMessage(dialog, win::LB_INSERTSTRING, static_cast<win::WPARAM>(index),
                reinterpret_cast<win::LPARAM>(line.c_str()));
    ListMessage(dialog, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1), 0);
}

void DeleteCommand(win::HWND dialog) {
    const int index = SelectedLine(dialog);
    if (!RemoveAssociationAt(&Configuration.workingCopy, index))
        return;
    ListMessage(dialog, win::LB_DELETESTRING, static_cast<win::WPARAM>(index), 0);
    ListMessage(dialog, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1), 0);
}

void BrowseCommand(win::HWND dialog) {
    std::string directory = FieldText(dialog, kConfigDirectoryField, kDirectorySize);
    if (BrowseForDirectory(dialog, &directory))
        win::SetDlgItemText(dialog, kConfigDirectoryField, directory.c_str());
}

// The settings take the working copy in place of their list and reach the
// file at once.
void CloseConfiguration(win::HWND dialog) {
    StoreSettings(dialog);
    // Held until the end: the new list is in place and the save has run before the old one is
    // freed, so Settings does not point at freed nodes.
    Association* previous = Settings.Associations;
    Settings.Associations = Configuration.workingCopy.head;
    Settings.AssociationCount = Configuration.workingCopy.count;
    // Settings owns the nodes now; a copy still pointing at them could free them a second time.
    Configuration.workingCopy = {};
    win::RECT placement;
    win::GetWindowRect(Shell.MainWindow, &placement);
    // A file that cannot be written is named to the user by the save itself.
    SaveSettings(kSaveSettingsOnly, placement);
    ReleaseAssociationList(previous);
}

void Open(win::HWND dialog) {
    CenterDialogOnMainWindow(dialog);
    UseListFont(dialog);
    ShowSettings(dialog);
    ListAssociations(dialog);
    EnableButton(dialog, kConfigNewButton, true);
    // No line is selected yet, so there is nothing to edit or delete.
    EnableButton(dialog, kConfigEditButton, false);
    EnableButton(dialog, kConfigDeleteButton, false);
    Configuration.helpContext = kConfigurationHelpContext;
}

// The list and its three buttons turn help to associations; any other
// control back to the dialog.
void OnCommand(win::HWND dialog, int id) {
    switch (id) {
        case win::IDOK:
            CloseConfiguration(dialog);
            win::EndDialog(dialog, win::IDOK);
            break;
        case win::IDCANCEL:
            ReleaseWorkingCopy(&Configuration.workingCopy);
            // The result is IDOK here as well, so it does not tell a caller whether settings
            // changed.
            win::EndDialog(dialog, win::IDOK);
            break;
        case kConfigHelpButton:
            ShowDialogHelp(Configuration.helpContext);
            break;
        case kConfigBrowseButton:
            BrowseCommand(dialog);
            break;
        // Each command message from the list enables both buttons, even with no line selected; the
        // commands check the index themselves.
        case kConfigAssociationList:
            Configuration.helpContext = kHelpSavingFiles;
            EnableButton(dialog, kConfigEditButton, true);
            EnableButton(dialog, kConfigDeleteButton, true);
            break;
        case kConfigNewButton:
            Configuration.helpContext = kHelpSavingFiles;
            NewCommand(dialog);
            break;
        case kConfigEditButton:
            Configuration.helpContext = kHelpSavingFiles;
            EditCommand(dialog);
            break;
        case kConfigDeleteButton:
            Configuration.helpContext = kHelpSavingFiles;
            DeleteCommand(dialog);
            break;
        default:
            Configuration.helpContext = kConfigurationHelpContext;
            break;
    }
}

win::BOOL ConfigurationDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                                  win::LPARAM) {
    switch (message) {
        case win::WM_INITDIALOG:
            Open(dialog);
            return win::TRUE;
        case win::WM_COMMAND:
            OnCommand(dialog, win::LOWORD(wParam));
            return win::TRUE;
        case win::WM_DESTROY:
            // Ends the life of the font made in UseListFont; the cleared handle shows that none is
            // held.
            win::DeleteObject(Configuration.listFont);
            Configuration.listFont = nullptr;
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

}  // namespace

int RunConfigurationDialog(win::HWND owner) {
    win::DialogBox(InstanceOf(owner),
                   win::MAKEINTRESOURCE(static_cast<win::WORD>(kConfigurationDialog)), owner,
                   ConfigurationDialogProc);
    return win::IDOK;
}
