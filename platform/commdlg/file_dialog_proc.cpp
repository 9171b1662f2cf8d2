// The file dialog's procedure: opening, and what each control's
// notifications do.
#include <algorithm>

#include "platform/commdlg/centre_over_owner.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/commdlg/name_pattern.h"
#include "platform/commdlg/path_text.h"
#include "platform/commdlg/state_dialog_proc.h"
#include "platform/dialogs/dialogs.h"

namespace win::commdlg {

namespace {

// Entries go in vector order, so a selection index in the combo box is also an index into the
// vector. A selected value of -1 leaves nothing chosen.
void AddEntries(HWND combo, const std::vector<std::string>& texts, int selected) {
    for (const std::string& text : texts)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void Open(HWND dialog, FileDialog& state) {
    const OPENFILENAME& ofn = *state.ofn;
    SetWindowText(dialog, state.title.c_str());
    SetDlgItemText(dialog, stc2, state.save ? "Save File as &Type:" : "List Files of &Type:");
    if (state.directoriesOnly) {
        SetDlgItemText(dialog, kNameLabel, "Directory &Name:");
        EnableWindow(GetDlgItem(dialog, lst1), FALSE);
    }
    std::vector<std::string> descriptions;
    for (const FileFilter& filter : state.filters)
        descriptions.push_back(filter.description);
    AddEntries(GetDlgItem(dialog, cmb1), descriptions, state.firstFilter);
    EnableWindow(GetDlgItem(dialog, cmb1),
                 state.filters.empty() || state.directoriesOnly ? FALSE : TRUE);
    // The places must be in cmb2 before ChangeDirectory runs below, because it selects the one
    // that holds the directory.
    ShowPlaces(dialog, state);
    if (!(ofn.Flags & OFN_SHOWHELP))
        ShowWindow(GetDlgItem(dialog, pshHelp), SW_HIDE);
    if (ofn.Flags & OFN_HIDEREADONLY)
        ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
    // The box is set even when hidden: HandBack reads it on OK, so a caller's OFN_READONLY
    // survives OFN_HIDEREADONLY.
    CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    // If the start directory cannot be read, the user is told and the root is listed instead, so
    // the lists are not left empty.
    if (!ChangeDirectory(dialog, state, state.directory))
        ChangeDirectory(dialog, state, "/");
    ShowNameField(dialog, state);
    CentreOverOwner(dialog, ofn.hwndOwner);
    FocusNameField(dialog);
}

// The name comes from listedDirectories by index, not from the list box, whose text has brackets:
// "[src]" stands for "src". CompletePath joins it to the current directory, the ".." entry
// included.
void OpenSelectedDirectory(HWND dialog, FileDialog& state) {
    const LRESULT selected = SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= state.listedDirectories.size())
        return;
    const std::string& entry = state.listedDirectories[static_cast<std::size_t>(selected)];
    // ChangeDirectory clears the vector that entry refers into, so the path is built from it
    // beforehand and entry is not used afterwards.
    if (ChangeDirectory(dialog, state, CompletePath(entry, state.directory)))
        ShowNameField(dialog, state);
}

// Puts the selected file in the name field and in rememberedName, so ShowNameField brings it back
// after a change of directory.
void TakeSelectedFile(HWND dialog, FileDialog& state) {
    HWND list = GetDlgItem(dialog, lst1);
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    // LB_GETTEXTLEN leaves out the NUL that LB_GETTEXT writes, hence the extra character, cut off
    // again below. An error is negative and counts as length 0.
    std::string name(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(selected),
                reinterpret_cast<LPARAM>(name.data()));
    name.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    state.rememberedName = name;
    SetDlgItemText(dialog, edt1, name.c_str());
}

void ChooseFilter(HWND dialog, FileDialog& state) {
    const LRESULT selected = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= state.filters.size())
        return;
    state.pattern = state.filters[static_cast<std::size_t>(selected)].pattern;
    // A file name the user has typed stays; only a pattern in the field is replaced by the new
    // filter's.
    if (IsPattern(NameFieldText(dialog)))
        SetDlgItemText(dialog, edt1, state.pattern.c_str());
    // The directory stays the same, but reading it again applies the new pattern to the file list.
    ChangeDirectory(dialog, state, state.directory);
}

void ChoosePlace(HWND dialog, FileDialog& state) {
    const LRESULT selected = SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= state.places.size())
        return;
    // The combo box already shows the refused place. Reading the current directory again selects
    // the place that holds it, so display and state agree.
    if (!ChangeDirectory(dialog, state, state.places[static_cast<std::size_t>(selected)]))
        ChangeDirectory(dialog, state, state.directory);
}

// RegisterWindowMessage gives the same number for the same string, so an owner that registered
// HELPMSGSTRING recognises the message. Its wParam is the dialog and its lParam the OPENFILENAME.
// Without a live owner window nothing happens.
void AskForHelp(HWND dialog, const FileDialog& state) {
    HWND owner = state.ofn->hwndOwner;
    if (owner && IsWindow(owner)) {
        SendMessage(owner, RegisterWindowMessage(HELPMSGSTRING), reinterpret_cast<WPARAM>(dialog),
                    reinterpret_cast<LPARAM>(state.ofn));
    }
}

void Command(HWND dialog, FileDialog& state, int id, WORD code) {
    switch (id) {
        case IDOK:
            // Enter on the directory list walks; anywhere else it takes the name.
            if (GetFocus() == GetDlgItem(dialog, lst2))
                OpenSelectedDirectory(dialog, state);
            else
                AcceptNameField(dialog, state);
            break;
        case IDCANCEL:
            EndDialog(dialog, FALSE);
            break;
        case pshHelp:
            AskForHelp(dialog, state);
            break;
        case lst1:
            // A double click takes the file first, since AcceptNameField reads its name from the
            // field and not from the list.
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
                TakeSelectedFile(dialog, state);
            if (code == LBN_DBLCLK)
                AcceptNameField(dialog, state);
            break;
        // A single click on a directory changes nothing; it takes a double click, or OK with the
        // focus on this list.
        case lst2:
            if (code == LBN_DBLCLK)
                OpenSelectedDirectory(dialog, state);
            break;
        case cmb1:
            if (code == CBN_SELCHANGE)
                ChooseFilter(dialog, state);
            break;
        case cmb2:
            if (code == CBN_SELCHANGE)
                ChoosePlace(dialog, state);
            break;
        default:
            break;
    }
}

}  // namespace

// StateDialogProc is given the state type and the two handlers above, Open for the start and
// Command for the controls.
BOOL FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<FileDialog, Open, Command>(dialog, message, wParam, lParam);
}

}  // namespace win::commdlg
