/*
 * Asks for the words of an index search in a modal box. ShowSearchDialog runs SearchDialogProc
 * through RunEngineDialog; IDOK copies the field into DialogText before closing, while IDCANCEL
 * closes without taking the words. Messages the procedure does not handle itself go to
 * HelpButtonMouse, with searchHelp shared by every run of the dialog.
 */
#include "views/search_dialog.h"

#include <type_traits>

#include "views/engine_dialog.h"
#include "views/view_context.h"

namespace {

HelpButton searchHelp;

void TakeWords(win::HWND dialog) {
    char words[std::remove_reference_t<decltype(views::DialogText())>::kCapacity];
    win::GetDlgItemText(dialog, kSearchWordsField, words, sizeof words);
    views::DialogText() = words;
}

win::BOOL SearchDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            OpenEngineDialog(dialog, &searchHelp);
            win::SetFocus(win::GetDlgItem(dialog, kSearchWordsField));
            // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its
            // default control.
            return win::FALSE;
        case win::WM_COMMAND:
            switch (win::LOWORD(wParam)) {
                case win::IDOK:
                    TakeWords(dialog);
                    CloseEngineDialog(dialog, &searchHelp, win::IDOK);
                    return win::TRUE;
                case win::IDCANCEL:
                    CloseEngineDialog(dialog, &searchHelp, win::IDCANCEL);
                    return win::TRUE;
                default:
                    return win::FALSE;
            }
        default:
            return HelpButtonMouse(dialog, &searchHelp, message, lParam, kSearchHelpContext);
    }
}

}  // namespace

int ShowSearchDialog(win::HWND owner) {
    // A result other than IDOK, such as a failed creation, counts as Cancel.
    return RunEngineDialog(owner, kSearchDialog, SearchDialogProc) == win::IDOK ? win::IDOK
                                                                                : win::IDCANCEL;
}
