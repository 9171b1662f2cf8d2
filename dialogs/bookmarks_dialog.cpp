/*
 * Runs the modal bookmark editor, whose state lives in the single Dialog object that
 * RunBookmarksDialog resets for each run. Open fills the working copy and the list box, and from
 * then on line n of the list shows record n, so an operation that adds, removes or moves a record
 * does the same to its line. Add and Modify each take two presses, the first opening the fields
 * and the second storing them. Confirm moves the working copy into the outcome, while the other
 * ways out free it.
 */
#include "dialogs/bookmarks_dialog.h"

#include "dialogs/bookmark_buttons.h"
#include "dialogs/bookmark_details.h"
#include "platform/dialogs/dialogs.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"

namespace {

// Before any bookmark was shown an Add with no type chosen is a directory.
constexpr char kTypeWhenNoneShown = '1';

struct BookmarksDialogState {
    // Borrowed from the caller and read just while Open copies it.
    const GopherItem* source = nullptr;
    bool (*goToRefused)() = nullptr;
    WorkingCopy workingCopy;
    // What Modify acts on: the last record selected, or the one last added.
    GopherItem* current = nullptr;
    // True between the two presses of Add.
    bool adding = false;
    // True between the two presses of Modify; Switch passes it on so that the button stays usable
    // without a highlight.
    bool modifying = false;
    // The type of the bookmark the details showed last.
    char shownType = kTypeWhenNoneShown;
    BookmarksDialogOutcome outcome;
};

BookmarksDialogState Dialog;

win::LRESULT ToList(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return win::SendDlgItemMessage(dialog, kBookmarkListBox, message, wParam, lParam);
}

// LB_GETCURSEL answers -1 with no line selected, which RecordAt turns into null.
std::int32_t Highlighted(win::HWND dialog) {
    return static_cast<std::int32_t>(ToList(dialog, win::LB_GETCURSEL, 0, 0));
}

void Highlight(win::HWND dialog, std::int32_t line) {
    ToList(dialog, win::LB_SETCURSEL, static_cast<win::WPARAM>(line), 0);
}

// A line of -1 appends at the end.
void InsertLine(win::HWND dialog, std::int32_t line, const GopherItem& record) {
    ToList(dialog, win::LB_INSERTSTRING, static_cast<win::WPARAM>(line),
           reinterpret_cast<win::LPARAM>(record.display().c_str()));
}

void DeleteLine(win::HWND dialog, std::int32_t line) {
    ToList(dialog, win::LB_DELETESTRING, static_cast<win::WPARAM>(line), 0);
}

// Every state change ends here, so that no button acts on a bookmark
// the list does not highlight.
void Switch(win::HWND dialog, const ButtonRow& row) {
    // The row goes first so that the highlight rule can overrule it: kModifySecondPress keeps
    // Delete as it was, but Modify has cleared the highlight by then, so Delete ends up disabled.
    ApplyButtonRow(dialog, row);
    KeepButtonsOnHighlight(dialog, Highlighted(dialog) >= 0, Dialog.modifying);
}

// The name is selected, as the dialog manager selects a field it moves to.
void EditDetails(win::HWND dialog) {
    SetDetailsReadOnly(dialog, false);
    // With TRUE as its last argument, WM_NEXTDLGCTL takes the handle of the control to focus
    // instead of a direction.
    win::SendMessage(dialog, win::WM_NEXTDLGCTL,
                     reinterpret_cast<win::WPARAM>(win::GetDlgItem(dialog, kBookmarkNameField)),
                     win::TRUE);
}

bool Open(win::HWND dialog) {
    CenterDialogOnMainWindow(dialog);
    if (!BuildWorkingCopy(Dialog.source, &Dialog.workingCopy))
        return false;
    for (const GopherItem* record = Dialog.workingCopy.head->next; record; record = record->next)
        ToList(dialog, win::LB_ADDSTRING, 0,
               reinterpret_cast<win::LPARAM>(record->display().c_str()));
    ToList(dialog, win::LB_SETTOPINDEX, 0, 0);
    FillTypeBox(dialog);
    SetDetailsReadOnly(dialog, true);
    Switch(dialog, button_rows::kOpening);
    return true;
}

void Select(win::HWND dialog) {
    const std::int32_t line = Highlighted(dialog);
    GopherItem* record = RecordAt(Dialog.workingCopy, line);
    if (!record)
        return;
    Dialog.current = record;
    ShowDetails(dialog, *record);
    // Becomes the type of a later Add for which the type box has no selection.
    Dialog.shownType = record->type;
    Switch(dialog, button_rows::kSelection);
}

void CommitAdd(win::HWND dialog) {
    GopherItem* record = AppendRecord(&Dialog.workingCopy);
    if (!record)
        return;
    if (!ReadDetails(dialog, Dialog.shownType, record)) {
        // The record is already linked and counted, so it is taken out again; otherwise the list
        // would hold a record with no line.
        DeleteRecord(&Dialog.workingCopy, record);
        return;
    }
    Dialog.current = record;
    InsertLine(dialog, -1, *record);
}

void Add(win::HWND dialog) {
    if (!Dialog.adding) {
        // The new bookmark belongs to no existing line; the fields keep the details shown before
        // as a starting text.
        Highlight(dialog, -1);
        Dialog.adding = true;
        Switch(dialog, button_rows::kAddFirstPress);
        EditDetails(dialog);
        return;
    }
    SetDetailsReadOnly(dialog, true);
    Dialog.adding = false;
    CommitAdd(dialog);
    Switch(dialog, button_rows::kAddSecondPress);
}

void CommitModify(win::HWND dialog) {
    GopherItem* record = Dialog.current;
    if (!record || !ReadDetails(dialog, record->type, record))
        return;
    // Modify has cleared the highlight, so the line is found from the record. A list box has no
    // message that changes a line's text, hence delete and insert at the same place.
    const std::int32_t line = IndexOf(Dialog.workingCopy, record);
    DeleteLine(dialog, line);
    InsertLine(dialog, line, *record);
}

void Modify(win::HWND dialog) {
    if (!Dialog.modifying) {
        Dialog.modifying = true;
        Switch(dialog, button_rows::kModifyFirstPress);
        EditDetails(dialog);
        return;
    }
    SetDetailsReadOnly(dialog, true);
    Highlight(dialog, -1);
    Dialog.modifying = false;
    CommitModify(dialog);
    Switch(dialog, button_rows::kModifySecondPress);
}

// The highlighted bookmark goes; the line that takes its place (or the new
// last line) is selected and shown.
void Delete(win::HWND dialog) {
    const std::int32_t line = Highlighted(dialog);
    GopherItem* record = RecordAt(Dialog.workingCopy, line);
    if (!record)
        return;
    Highlight(dialog, -1);
    // Otherwise current would point at freed memory and a later Modify would use it.
    if (Dialog.current == record)
        Dialog.current = nullptr;
    DeleteRecord(&Dialog.workingCopy, record);
    DeleteLine(dialog, line);
    const std::int32_t next = line < Dialog.workingCopy.count ? line : Dialog.workingCopy.count - 1;
    Highlight(dialog, next);
    // LB_SETCURSEL sends no selection notice, so the dialog sends itself one, and Command runs
    // Select for the new line.
    win::SendMessage(dialog, win::WM_COMMAND, kBookmarkListBox, 0);
    // Needed when the list is now empty: Select then returns early, and the highlight rule has to
    // disable the buttons.
    Switch(dialog, button_rows::kUnchanged);
}

// The record at line and the one after it change places, and the list
// lines with them; moved is the line of the record that was selected.
void SwapLines(win::HWND dialog, std::int32_t line, std::int32_t moved) {
    GopherItem* first = RecordAt(Dialog.workingCopy, line);
    if (!first || !SwapWithNext(first))
        return;
    const std::int32_t to = moved == line ? line + 1 : line;
    GopherItem* record = RecordAt(Dialog.workingCopy, to);
    DeleteLine(dialog, moved);
    InsertLine(dialog, to, *record);
    Highlight(dialog, to);
    Dialog.current = record;
}

void MoveUp(win::HWND dialog) {
    const std::int32_t line = Highlighted(dialog);
    if (line > 0)
        SwapLines(dialog, line - 1, line);
}

void MoveDown(win::HWND dialog) {
    const std::int32_t line = Highlighted(dialog);
    // On the last line SwapWithNext refuses and nothing moves.
    if (line >= 0)
        SwapLines(dialog, line, line);
}

void End(win::HWND dialog, int result) {
    // After Confirm there is no head left here, as the outcome holds the records.
    if (Dialog.workingCopy.head)
        ReleaseWorkingCopy(&Dialog.workingCopy);
    win::EndDialog(dialog, result);
}

// A pending Add or Modify is dropped with what was typed for it.
void Confirm(win::HWND dialog) {
    Dialog.adding = false;
    Dialog.modifying = false;
    Dialog.outcome.confirmed = Dialog.workingCopy;
    // Cleared so that End does not free the list just handed over.
    Dialog.workingCopy = WorkingCopy{};
    End(dialog, win::IDOK);
}

void GoTo(win::HWND dialog) {
    if (Dialog.goToRefused && Dialog.goToRefused())
        return;
    // Read before Confirm ends the dialog.
    const std::int32_t line = Highlighted(dialog);
    Confirm(dialog);
    Dialog.outcome.open = line >= 0 ? line : 0;
}

// A pending Modify or Add takes the first Cancel for itself and leaves records and lines as they
// were; the dialog closes on a Cancel with neither pending.
void Cancel(win::HWND dialog) {
    if (Dialog.modifying) {
        SetDetailsReadOnly(dialog, true);
        Highlight(dialog, -1);
        Dialog.modifying = false;
        Dialog.adding = false;
        Switch(dialog, button_rows::kCancelWhileModifying);
    } else if (Dialog.adding) {
        SetDetailsReadOnly(dialog, true);
        Dialog.adding = false;
        Switch(dialog, button_rows::kCancelWhileAdding);
    } else {
        End(dialog, win::IDCANCEL);
    }
}

// Enter, Escape and mnemonics reach a button's command even while the
// button is disabled: a disabled button does nothing.
bool ButtonWorks(win::HWND dialog, int id) {
    win::HWND button = win::GetDlgItem(dialog, id);
    return button && win::IsWindowEnabled(button);
}

void Command(win::HWND dialog, int id, win::WORD notification) {
    if (id == kBookmarkListBox) {
        // A focus change selects nothing.
        if (notification != win::LBN_SETFOCUS && notification != win::LBN_KILLFOCUS)
            Select(dialog);
        return;
    }
    if (!ButtonWorks(dialog, id))
        return;
    switch (id) {
        case win::IDOK:
            Confirm(dialog);
            break;
        case win::IDCANCEL:
            Cancel(dialog);
            break;
        case kGoToButton:
            GoTo(dialog);
            break;
        case kAddButton:
            Add(dialog);
            break;
        case kModifyButton:
            Modify(dialog);
            break;
        case kDeleteButton:
            Delete(dialog);
            break;
        case kMoveUpButton:
            MoveUp(dialog);
            break;
        case kMoveDownButton:
            MoveDown(dialog);
            break;
        case kBookmarksHelpButton:
            ShowDialogHelp(kBookmarksHelpContext);
            break;
        default:
            break;
    }
}

win::BOOL BookmarksDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                              win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            if (!Open(dialog))
                End(dialog, win::IDCANCEL);
            // The focus starts in the list.
            return win::TRUE;
        case win::WM_COMMAND:
            Command(dialog, win::LOWORD(wParam), win::HIWORD(static_cast<std::uintptr_t>(lParam)));
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

}  // namespace

BookmarksDialogOutcome RunBookmarksDialog(win::HWND owner, const GopherItem* bookmarkHead,
                                          bool (*goToRefused)()) {
    // Drops what an earlier run left behind, including its current pointer, which would be stale.
    Dialog = BookmarksDialogState{};
    Dialog.source = bookmarkHead;
    Dialog.goToRefused = goToRefused;
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(owner, win::GWL_HINSTANCE));
    win::DialogBox(instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kBookmarksDialog)), owner,
                   BookmarksDialogProc);
    // A dialog that could not be made confirms nothing.
    if (Dialog.workingCopy.head)
        ReleaseWorkingCopy(&Dialog.workingCopy);
    return Dialog.outcome;
}
