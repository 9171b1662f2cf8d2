/*
 * Edits one association in a modal dialog that works on the shared EditedAssociation. The caller
 * fills that first, RunAssociationDialog shows it, and the controls hold the changes until OK
 * copies them back; Cancel leaves it as it was. The type box is filled in the order of
 * ItemTypeTable, so a box entry, a table row and an icon id stand for one another throughout. The
 * icon is painted straight onto the dialog, both on WM_PAINT and at once when the type box sends a
 * notification.
 */
#include "dialogs/association_dialog.h"

#include <string>

#include "dialogs/browse_buttons.h"
#include "gopher/item_types.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

// The extension keeps what its field holds (9 characters), the application 254.
constexpr int kExtensionSize = decltype(Association::extension)::kCapacity;
constexpr int kApplicationSize = 255;
constexpr int kIconSize = 32;

// One instance serves every run of the dialog, so only one can be open at a time; WM_INITDIALOG
// resets it.
struct AssociationDialogState {
    HelpButton help;
    win::RECT typeIconArea{};
};

AssociationDialogState associationDialog;

win::HINSTANCE InstanceOf(win::HWND window) {
    return reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(window, win::GWL_HINSTANCE));
}

// The type table's row of the selected box entry; kItemTypeCount for none,
// as ItemTypeIndex gives it.
std::size_t SelectedRow(win::HWND dialog) {
    // No selection comes back as a negative number, which has to be ruled out before the cast: as
    // an unsigned value it would be a huge row.
    const win::LRESULT entry =
        win::SendDlgItemMessage(dialog, kAssociationTypeBox, win::CB_GETCURSEL, 0, 0);
    return entry >= 0 && entry < static_cast<win::LRESULT>(kItemTypeCount)
               ? static_cast<std::size_t>(entry)
               : kItemTypeCount;
}

// Cleared to the dialog's own face colour, so the icon stands on the dialog
// as the help icon does.
void PaintTypeIcon(win::HWND dialog, win::HDC dc) {
    const win::RECT& area = associationDialog.typeIconArea;
    // The area is cleared before the row is looked at, so with no type selected the previous icon
    // disappears instead of staying.
    win::HBRUSH background = win::CreateSolidBrush(win::GetSysColor(win::COLOR_BTNFACE));
    win::FillRect(dc, &area, background);
    win::DeleteObject(background);
    const std::size_t row = SelectedRow(dialog);
    if (row == kItemTypeCount)
        return;
    // The icons' ids follow the table's order without gaps: row 3 has the id kFirstItemTypeIcon +
    // 3.
    const int id = kFirstItemTypeIcon + static_cast<int>(row);
    win::HICON icon =
        win::LoadIcon(InstanceOf(dialog), win::MAKEINTRESOURCE(static_cast<win::WORD>(id)));
    win::DrawIcon(dc, area.left, area.top, icon);
    win::DestroyIcon(icon);
}

// Draws outside WM_PAINT through a DC of its own, so nothing has to be invalidated and the icon
// changes before the call returns.
void RepaintTypeIcon(win::HWND dialog) {
    win::HDC dc = win::GetDC(dialog);
    PaintTypeIcon(dialog, dc);
    win::ReleaseDC(dialog, dc);
}

// Entries are added in table order and SelectedRow reads a box index back as a table row, so the
// box must not sort them. A type the table lacks gets index -1, which leaves the box without a
// selection.
void FillTypeBox(win::HWND dialog, char type) {
    for (const ItemTypeRow& row : ItemTypeTable) {
        win::SendDlgItemMessage(dialog, kAssociationTypeBox, win::CB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>(row.name));
    }
    const std::size_t row = ItemTypeIndex(type);
    const win::WPARAM selection =
        row == kItemTypeCount ? static_cast<win::WPARAM>(-1) : static_cast<win::WPARAM>(row);
    win::SendDlgItemMessage(dialog, kAssociationTypeBox, win::CB_SETCURSEL, selection, 0);
}

// Only an association that has an application can be run after a download.
void ShowExecuteBox(win::HWND dialog, const Association& association) {
    const bool hasApplication = !association.application.empty();
    // An execute flag without an application shows as unchecked, so an OK straight afterwards
    // stores it as 0.
    win::CheckDlgButton(
        dialog, kAssociationExecuteBox,
        hasApplication && association.execute ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::EnableWindow(win::GetDlgItem(dialog, kAssociationExecuteBox),
                      hasApplication ? win::TRUE : win::FALSE);
}

void ShowAssociation(win::HWND dialog, const Association& association) {
    win::SendDlgItemMessage(dialog, kAssociationExtensionField, win::EM_LIMITTEXT,
                            kExtensionSize - 1, 0);
    win::SendDlgItemMessage(dialog, kAssociationApplicationField, win::EM_LIMITTEXT,
                            kApplicationSize - 1, 0);
    win::SetDlgItemText(dialog, kAssociationExtensionField, association.extension.c_str());
    FillTypeBox(dialog, association.type);
    win::SetDlgItemText(dialog, kAssociationApplicationField, association.application.c_str());
    ShowExecuteBox(dialog, association);
}

// With no entry of the type box selected the association keeps its type.
void StoreAssociation(win::HWND dialog, Association* association) {
    char extension[kExtensionSize];
    char application[kApplicationSize];
    win::GetDlgItemText(dialog, kAssociationExtensionField, extension, kExtensionSize);
    win::GetDlgItemText(dialog, kAssociationApplicationField, application, kApplicationSize);
    association->extension = extension;
    const std::size_t row = SelectedRow(dialog);
    if (row != kItemTypeCount)
        association->type = ItemTypeTable[row].type;
    association->application = application;
    association->execute =
        win::IsDlgButtonChecked(dialog, kAssociationExecuteBox) == win::BST_CHECKED ? 1 : 0;
}

// The box keeps its state: a program chosen only makes it available.
void BrowseCommand(win::HWND dialog) {
    std::string program;
    if (!BrowseForProgram(dialog, &program))
        return;
    win::SetDlgItemText(dialog, kAssociationApplicationField, program.c_str());
    if (!program.empty())
        win::EnableWindow(win::GetDlgItem(dialog, kAssociationExecuteBox), win::TRUE);
}

// Both OK and Cancel pass through here, so the help icons are released whichever button ends the
// dialog.
void End(win::HWND dialog, int result) {
    ReleaseHelpIcons(&associationDialog.help);
    win::EndDialog(dialog, result);
}

win::BOOL OnCommand(win::HWND dialog, win::WPARAM wParam) {
    switch (win::LOWORD(wParam)) {
        case win::IDOK:
            StoreAssociation(dialog, &EditedAssociation);
            End(dialog, win::IDOK);
            return win::TRUE;
        case win::IDCANCEL:
            End(dialog, win::IDCANCEL);
            return win::TRUE;
        case kAssociationBrowseButton:
            BrowseCommand(dialog);
            return win::TRUE;
        case kAssociationTypeBox:
            // Any notification: the icon follows the box at once.
            RepaintTypeIcon(dialog);
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

win::BOOL AssociationDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                                win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            // Clears what an earlier run left; the icon's place has to be known before the first
            // WM_PAINT uses it.
            associationDialog = {};
            associationDialog.typeIconArea = TypeIconArea(dialog);
            ShowAssociation(dialog, EditedAssociation);
            return win::TRUE;
        case win::WM_PAINT: {
            win::PAINTSTRUCT ps;
            win::HDC dc = win::BeginPaint(dialog, &ps);
            PaintTypeIcon(dialog, dc);
            win::EndPaint(dialog, &ps);
            return win::TRUE;
        }
        case win::WM_COMMAND:
            return OnCommand(dialog, wParam);
        default:
            return HelpButtonMouse(dialog, &associationDialog.help, message, lParam,
                                   kAssociationHelpContext);
    }
}

}  // namespace

// Centres the 32-pixel icon in the gap and on the field's middle line. With a field at x 10, y 20,
// 60 wide and 24 high, and the box at x 130, left is (10 + 60 + 130 - 32) / 2 = 84 and top is 20 +
// 12 - 16 = 16, so the icon spans 84 to 116 in a gap from 70 to 130.
win::RECT TypeIconArea(win::HWND dialog) {
    const ControlPlace extension = ControlRect(dialog, kAssociationExtensionField);
    const ControlPlace typeBox = ControlRect(dialog, kAssociationTypeBox);
    const int left = (extension.x + extension.width + typeBox.x - kIconSize) / 2;
    const int top = extension.y + extension.height / 2 - kIconSize / 2;
    return {left, top, left + kIconSize, top + kIconSize};
}

int RunAssociationDialog(win::HWND owner) {
    const int result = win::DialogBox(
        InstanceOf(owner), win::MAKEINTRESOURCE(static_cast<win::WORD>(kAssociationDialog)), owner,
        AssociationDialogProc);
    // DialogBox reports a failure with a value that is neither button's; folding all but IDOK into
    // IDCANCEL leaves the caller two cases.
    return result == win::IDOK ? win::IDOK : win::IDCANCEL;
}
