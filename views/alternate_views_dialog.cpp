/*
 * Lists the views held in the shared attribute lists and returns the position of the one picked.
 * DialogText carries data both ways: it is the window title on opening and holds the chosen view's
 * name after a successful pick. The attribute lists are used up by the dialog, so they must be
 * filled again before each call.
 */
#include "views/alternate_views_dialog.h"

#include <string>

#include "gopher/attribute_lists.h"
#include "gopher/attribute_text.h"
#include "gopher/request_lines.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"
#include "views/view_context.h"

namespace {

// Kept at file level because the dialog procedure has no state of its own. It is reset when the
// dialog opens and its icons are released in End.
HelpButton viewsHelp;

// Each entry is already cut to what the dialog reads back.
void ListViews(win::HWND dialog) {
    const AttributeLine* lines = views::Attributes()[AttributeBlock::Views];
    if (!lines)
        return;
    for (std::string_view entry : ViewEntries(lines)) {
        // A string_view need not end in a null, which LB_ADDSTRING requires.
        const std::string text(entry);
        win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>(text.c_str()));
    }
    // Preselects the first view, so the retrieve button works without a click. In an empty list
    // nothing gets selected and ChosenView returns -1.
    win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_SETCURSEL, 0, 0);
}

// The selected view's name into DialogText: its index, or -1 when none is
// selected.
int ChosenView(win::HWND dialog) {
    const auto index = static_cast<int>(
        win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_GETCURSEL, 0, 0));
    if (index == win::LB_ERR)
        return -1;
    char line[kMaxViewEntry + 1] = {};
    const auto length = win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_GETTEXTLEN,
                                                static_cast<win::WPARAM>(index), 0);
    // LB_GETTEXT copies without a limit, so the length is checked first. An entry of exactly
    // kMaxViewEntry characters still fits, with the extra byte for the null. On failure DialogText
    // keeps its old value.
    if (length == win::LB_ERR || length > static_cast<win::LRESULT>(kMaxViewEntry))
        return -1;
    win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_GETTEXT,
                            static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(line));
    views::DialogText() = ViewNameOfLine(line);
    return index;
}

void End(win::HWND dialog, int result) {
    ReleaseAttributeLists(views::Attributes());
    ReleaseHelpIcons(&viewsHelp);
    win::EndDialog(dialog, result);
}

win::BOOL AlternateViewsDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                                   win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            viewsHelp = {};
            win::SetWindowText(dialog, views::DialogText().c_str());
            ListViews(dialog);
            return win::TRUE;
        case win::WM_COMMAND:
            // OK chooses nothing; a double click in the list does nothing.
            switch (win::LOWORD(wParam)) {
                case win::IDOK:
                case win::IDCANCEL:
                    End(dialog, -1);
                    return win::TRUE;
                case kRetrieveViewButton:
                    // ChosenView runs as an argument, so the list box is read before End closes
                    // anything.
                    End(dialog, ChosenView(dialog));
                    return win::TRUE;
                default:
                    return win::FALSE;
            }
        default:
            return HelpButtonMouse(dialog, &viewsHelp, message, lParam, kAlternateViewsHelpContext);
    }
}

}  // namespace

int ShowAlternateViewsDialog(win::HWND owner) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    const int result = win::DialogBox(
        instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kAlternateViewsDialog)), owner,
        AlternateViewsDialogProc);
    // End has already released the lists after a normal close. This call covers a dialog that
    // could not be created, where the procedure never reaches End and the -1 reads as no choice.
    ReleaseAttributeLists(views::Attributes());
    return result;
}
