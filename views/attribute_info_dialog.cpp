/*
 * Shows the attribute blocks of one item, each in its own field, taking the text from the shared
 * attribute lists. Opening the dialog copies the text into the controls, so the lists are no
 * longer needed once it is filled. Both the closing command and the calling function release them,
 * which means they must be filled again before the next call.
 */
#include "views/attribute_info_dialog.h"

#include "gopher/attribute_lists.h"
#include "gopher/attribute_text.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"
#include "views/view_context.h"

namespace {

// Shared by the dialog procedure's separate calls, so it is cleared on opening and its icons are
// released on closing.
HelpButton attributeHelp;

// Ties a block to the control that shows it; stopAtDot says whether the text ends at a '.' line. A
// further block of this kind needs only another table row.
struct BlockField {
    AttributeBlock block;
    int field;
    bool stopAtDot;
};

// The views block ends at its '.' line; the abstract shows the reply's
// terminating '.' when it is the last block.
constexpr BlockField kBlockFields[] = {
    {AttributeBlock::Admin, kAttributeAdminField, false},
    {AttributeBlock::Views, kAttributeViewsField, true},
    {AttributeBlock::Abstract, kAttributeAbstractField, false},
};

void ShowBlock(win::HWND dialog, const BlockField& place) {
    const AttributeLine* head = views::Attributes()[place.block];
    // A block the reply did not contain leaves its field untouched.
    if (!head)
        return;
    const AttributeFieldText text = BuildAttributeFieldText(head, place.stopAtDot);
    win::HWND field = win::GetDlgItem(dialog, place.field);
    // The bar appears only above the limit; text of exactly that many lines goes without.
    if (text.lines > kAttributeLinesWithoutScrollBar)
        win::ShowScrollBar(field, win::SB_VERT, win::TRUE);
    win::SetWindowText(field, text.text.c_str());
}

// Only the first +INFO line shows: it is the item's own menu line.
void ShowAttributes(win::HWND dialog) {
    // The head of the list is read without following its links, unlike the other blocks, which go
    // through BuildAttributeFieldText.
    if (const AttributeLine* info = views::Attributes()[AttributeBlock::Info])
        win::SetDlgItemText(dialog, kAttributeInfoField, info->text.c_str());
    for (const BlockField& place : kBlockFields)
        ShowBlock(dialog, place);
}

win::BOOL AttributeInfoDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                                  win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            attributeHelp = {};
            win::SetWindowText(dialog, views::DialogText().c_str());
            ShowAttributes(dialog);
            return win::TRUE;
        case win::WM_COMMAND: {
            // Whatever is typed into the abstract is not kept.
            const int id = win::LOWORD(wParam);
            // Edit fields also send WM_COMMAND, for instance on focus changes and typing. Those
            // carry the field's id and must not close the dialog.
            if (id != win::IDOK && id != win::IDCANCEL)
                return win::FALSE;
            ReleaseAttributeLists(views::Attributes());
            ReleaseHelpIcons(&attributeHelp);
            win::EndDialog(dialog, id);
            return win::TRUE;
        }
        default:
            return HelpButtonMouse(dialog, &attributeHelp, message, lParam,
                                   kAttributeInfoHelpContext);
    }
}

}  // namespace

// Returns IDOK or IDCANCEL, whichever closed the dialog, or -1 if it could not be created.
int ShowAttributeInfoDialog(win::HWND owner) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    const int result =
        win::DialogBox(instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kAttributeInfoDialog)),
                       owner, AttributeInfoDialogProc);
    // The lists serve one dialog only, shown or not.
    ReleaseAttributeLists(views::Attributes());
    return result;
}
