/*
 * Turns one or two search criteria and a choice of returned fields, picked in a modal form, into a
 * single query line. ShowCsoLookupDialog parks the caller's field list and answer string in a
 * file-wide form, which the helpers of the dialog procedure read until the dialog ends. Opening
 * the form fills its lists and numbers the indexed fields. Search maps the chosen position back to
 * a field through that number and writes the answer, while Cancel leaves the answer as it was.
 */
#include "views/cso_lookup_dialog.h"

#include <array>
#include <string_view>
#include <vector>

#include "gopher/cso_query.h"
#include "platform/controls/controls.h"
#include "views/engine_dialog.h"

namespace {

struct MatchName {
    const char* text;
    CsoMatch match;
};
// FillMatches adds the texts in this order and MatchOf uses the selected row as an index, so row 1
// shows "starts with" and gives StartsWith. The combo boxes must keep insertion order for this to
// hold.
constexpr std::array kMatches = {
    MatchName{"equals", CsoMatch::Equals},
    MatchName{"starts with", CsoMatch::StartsWith},
    MatchName{"contains", CsoMatch::Contains},
};

using FieldName = decltype(CsoField::name);

// Both pointers are borrowed and must outlive the modal call. The walks start at head->next, so
// the head node itself is not offered as a field.
struct LookupForm {
    CsoField* head = nullptr;
    std::string* answer = nullptr;
};

HelpButton lookupHelp;
LookupForm form;

win::LRESULT Send(win::HWND dialog, int id, win::UINT message, win::WPARAM wParam = 0,
                  win::LPARAM lParam = 0) {
    return win::SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

win::LPARAM TextParam(const char* text) {
    return reinterpret_cast<win::LPARAM>(text);
}

void Enable(win::HWND dialog, int id, bool enable) {
    win::EnableWindow(win::GetDlgItem(dialog, id), enable ? win::TRUE : win::FALSE);
}

void FillMatches(win::HWND dialog, int id) {
    for (const MatchName& name : kMatches)
        Send(dialog, id, win::CB_ADDSTRING, 0, TextParam(name.text));
    Send(dialog, id, win::CB_SETCURSEL, 0);
}

// Public fields go to the second criterion and the fields to return;
// those also indexed to the first criterion, remembering their place there.
void FillFields(win::HWND dialog) {
    // Counts rows of the first criterion's list, not fields. With three public fields of which the
    // first and third are indexed, the numbers become 0, -1 and 1.
    std::int16_t indexedCount = 0;
    for (CsoField* field = form.head->next; field; field = field->next) {
        // Reset before the public test, so that a skipped field cannot keep a position from an
        // earlier opening.
        field->number = -1;
        if (!field->isPublic && !field->localPublic)
            continue;
        const auto name = TextParam(field->name.c_str());
        // LB_ADDSTRING returns the row where the name landed, which is what LB_SETSEL needs to
        // preselect it.
        const auto row = Send(dialog, kLookupReturnedFields, win::LB_ADDSTRING, 0, name);
        if (field->isDefault)
            Send(dialog, kLookupReturnedFields, win::LB_SETSEL, win::TRUE, row);
        Send(dialog, kLookupSecondField, win::CB_ADDSTRING, 0, name);
        if (field->indexed) {
            Send(dialog, kLookupFirstField, win::CB_ADDSTRING, 0, name);
            field->number = indexedCount++;
        }
    }
    Send(dialog, kLookupFirstField, win::CB_SETCURSEL, 0);
    Send(dialog, kLookupSecondField, win::CB_SETCURSEL, 0);
    // No query may name a field the server did not list as searchable.
    Enable(dialog, win::IDOK, indexedCount > 0);
}

void OpenForm(win::HWND dialog) {
    OpenEngineDialog(dialog, &lookupHelp);
    FillMatches(dialog, kLookupFirstMatch);
    FillMatches(dialog, kLookupSecondMatch);
    // The checked button and the disabled list below have to agree: the list is enabled only once
    // the other button is chosen.
    win::CheckDlgButton(dialog, kLookupDefaultFieldsButton, win::BST_CHECKED);
    FillFields(dialog);
    // Preselecting rows can scroll the list, so it is brought back to its top.
    Send(dialog, kLookupReturnedFields, win::LB_SETTOPINDEX, 0);
    Enable(dialog, kLookupReturnedFields, false);
    win::SetFocus(win::GetDlgItem(dialog, kLookupFirstValue));
}

// Finds the field by the number FillFields gave it. The test for a negative position matters:
// CB_GETCURSEL gives -1 for no selection, and fields outside the list carry -1 too, so without it
// the first of those would match.
const CsoField* IndexedFieldAt(win::LRESULT position) {
    for (const CsoField* field = form.head->next; field; field = field->next) {
        if (field->number == position && position >= 0)
            return field;
    }
    return nullptr;
}

// No selection, which is a negative result, counts as Equals.
CsoMatch MatchOf(win::HWND dialog, int id) {
    const auto selected = Send(dialog, id, win::CB_GETCURSEL);
    if (selected < 0 || selected >= static_cast<win::LRESULT>(kMatches.size()))
        return CsoMatch::Equals;
    return kMatches[static_cast<std::size_t>(selected)].match;
}

// The extra character holds the terminator; longer input is cut to kMaxCsoValue characters.
std::string ValueOf(win::HWND dialog, int id) {
    char value[kMaxCsoValue + 1];
    win::GetDlgItemText(dialog, id, value, sizeof value);
    return value;
}

// Serves combo boxes and list boxes alike, because both messages take the row in wParam and the
// buffer in lParam. Neither carries a buffer length, so the buffer has the capacity of the field
// names' own type. A negative row gives an empty string.
std::string ListText(win::HWND dialog, int id, win::UINT getText, win::LRESULT row) {
    char name[FieldName::kCapacity] = "";
    if (row >= 0)
        Send(dialog, id, getText, static_cast<win::WPARAM>(row),
             reinterpret_cast<win::LPARAM>(name));
    return name;
}

void BuildQuery(win::HWND dialog) {
    const CsoField* first = IndexedFieldAt(Send(dialog, kLookupFirstField, win::CB_GETCURSEL));
    const std::string firstValue = ValueOf(dialog, kLookupFirstValue);
    const std::string secondName = ListText(dialog, kLookupSecondField, win::CB_GETLBTEXT,
                                            Send(dialog, kLookupSecondField, win::CB_GETCURSEL));
    const std::string secondValue = ValueOf(dialog, kLookupSecondValue);

    std::vector<CsoCriterion> criteria;
    criteria.push_back({first ? first->name.view() : std::string_view(),
                        MatchOf(dialog, kLookupFirstMatch), firstValue});
    // Text left in the second criterion's controls does not go out once the box is unchecked.
    if (win::IsDlgButtonChecked(dialog, kLookupAndBox) == win::BST_CHECKED)
        criteria.push_back({secondName, MatchOf(dialog, kLookupSecondMatch), secondValue});

    const bool defaultFields =
        win::IsDlgButtonChecked(dialog, kLookupDefaultFieldsButton) == win::BST_CHECKED;
    std::vector<std::string> returnedNames;
    const auto rows = Send(dialog, kLookupReturnedFields, win::LB_GETCOUNT);
    for (win::LRESULT row = 0; !defaultFields && row < rows; ++row) {
        // LB_GETSEL is positive for a selected row, 0 for an unselected one and negative on error,
        // hence the comparison with 0.
        if (Send(dialog, kLookupReturnedFields, win::LB_GETSEL, static_cast<win::WPARAM>(row)) > 0)
            returnedNames.push_back(ListText(dialog, kLookupReturnedFields, win::LB_GETTEXT, row));
    }
    // These views point into returnedNames, so they are taken after the last push_back, which
    // could have moved the strings. With the default fields chosen the loop did not run and the
    // list is empty.
    const std::vector<std::string_view> returned(returnedNames.begin(), returnedNames.end());
    *form.answer = CsoQueryLine(criteria, defaultFields, returned);
}

win::BOOL Command(win::HWND dialog, int id) {
    switch (id) {
        case kLookupAndBox: {
            const bool both = win::IsDlgButtonChecked(dialog, kLookupAndBox) == win::BST_CHECKED;
            for (const int control : {kLookupSecondField, kLookupSecondMatch, kLookupSecondValue})
                Enable(dialog, control, both);
            return win::TRUE;
        }
        case kLookupDefaultFieldsButton:
        case kLookupSelectedFieldsButton:
            // Both buttons share this branch, and the id of the one clicked decides the list's
            // state.
            Enable(dialog, kLookupReturnedFields, id == kLookupSelectedFieldsButton);
            return win::TRUE;
        case win::IDOK:
            // The query is read from the controls, so it has to be built before the dialog is
            // closed.
            BuildQuery(dialog);
            CloseEngineDialog(dialog, &lookupHelp, id);
            return win::TRUE;
        case win::IDCANCEL:
            CloseEngineDialog(dialog, &lookupHelp, id);
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

win::BOOL LookupDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            OpenForm(dialog);
            // FALSE keeps the focus that OpenForm has set; TRUE would let the dialog manager
            // choose the control.
            return win::FALSE;
        case win::WM_COMMAND:
            return Command(dialog, win::LOWORD(wParam));
        default:
            return HelpButtonMouse(dialog, &lookupHelp, message, lParam, kCsoLookupHelpContext);
    }
}

}  // namespace

int ShowCsoLookupDialog(win::HWND owner, CsoField* head, std::string* queryLine) {
    // Set before the dialog runs, because WM_INITDIALOG already walks the list from form.head.
    form = {head, queryLine};
    return RunEngineDialog(owner, kCsoLookupDialog, LookupDialogProc);
}
