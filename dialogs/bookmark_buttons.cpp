/*
 * Carries a table row out on the real buttons, then corrects the result for a missing highlight
 * and a lost focus, so a caller applies the row first and KeepButtonsOnHighlight after it.
 */
#include "dialogs/bookmark_buttons.h"

#include "dialogs/bookmarks_dialog.h"
#include "platform/dialogs/dialogs.h"

namespace {

void Set(win::HWND dialog, int id, ButtonSwitch state) {
    if (state != ButtonSwitch::Keep)
        win::EnableWindow(win::GetDlgItem(dialog, id), state == ButtonSwitch::On);
}

// Disabling the button that has the focus leaves the dialog with none.
void KeepFocusUsable(win::HWND dialog) {
    // If another window is active, the focus belongs elsewhere and is left alone.
    if (!win::GetFocus() && win::GetActiveWindow() == dialog)
        win::SetFocus(win::GetDlgItem(dialog, kBookmarkListBox));
}

}  // namespace

void ApplyButtonRow(win::HWND dialog, const ButtonRow& row) {
    Set(dialog, win::IDOK, row.ok);
    Set(dialog, kGoToButton, row.goTo);
    Set(dialog, kAddButton, row.add);
    Set(dialog, kModifyButton, row.modify);
    Set(dialog, kDeleteButton, row.remove);
    Set(dialog, kMoveUpButton, row.move);
    Set(dialog, kMoveDownButton, row.move);
}

void KeepButtonsOnHighlight(win::HWND dialog, bool lineHighlighted, bool modifying) {
    if (!lineHighlighted) {
        using enum ButtonSwitch;
        // While modifying, Modify stays as it is, since its second press stores the edit.
        ApplyButtonRow(dialog, {Keep, Off, Keep, modifying ? Keep : Off, Off, Off});
    }
    KeepFocusUsable(dialog);
}
