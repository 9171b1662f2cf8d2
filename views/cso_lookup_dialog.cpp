#include "views/cso_lookup_dialog.h"

#include <array>
#include <string_view>
#include <vector>

#include "gopher/cso_query.h"
#include "platform/controls/controls.h"
#include "views/engine_dialog.h"

namespace {

enum Control : int {
    kAndBox = 1001,
    kDefaultFieldsButton = 1009,
    kFirstField = 1019,
    kSecondField = 1020,
    kReturnedFields = 1021,
    kFirstMatch = 1034,
    kSecondMatch = 1035,
    kFirstValue = 1038,
    kSecondValue = 1039,
    kSelectedFieldsButton = 1040,
};

struct MatchName {
    const char* text;
    CsoMatch match;
};
constexpr std::array kMatches = {
    MatchName{"equals", CsoMatch::Equals},
    MatchName{"starts with", CsoMatch::StartsWith},
    MatchName{"contains", CsoMatch::Contains},
};

using FieldName = decltype(CsoField::name);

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
    std::int16_t indexedCount = 0;
    for (CsoField* field = form.head->next; field; field = field->next) {
        field->number = -1;
        if (!field->isPublic && !field->localPublic)
            continue;
        const auto name = TextParam(field->name.c_str());
        const auto row = Send(dialog, kReturnedFields, win::LB_ADDSTRING, 0, name);
        if (field->isDefault)
            Send(dialog, kReturnedFields, win::LB_SETSEL, win::TRUE, row);
        Send(dialog, kSecondField, win::CB_ADDSTRING, 0, name);
        if (field->indexed) {
            Send(dialog, kFirstField, win::CB_ADDSTRING, 0, name);
            field->number = indexedCount++;
        }
    }
    Send(dialog, kFirstField, win::CB_SETCURSEL, 0);
    Send(dialog, kSecondField, win::CB_SETCURSEL, 0);
    // No query may name a field the server did not list as searchable.
    Enable(dialog, win::IDOK, indexedCount > 0);
}

void OpenForm(win::HWND dialog) {
    OpenEngineDialog(dialog, &lookupHelp);
    FillMatches(dialog, kFirstMatch);
    FillMatches(dialog, kSecondMatch);
    win::CheckDlgButton(dialog, kDefaultFieldsButton, win::BST_CHECKED);
    FillFields(dialog);
    Send(dialog, kReturnedFields, win::LB_SETTOPINDEX, 0);
    Enable(dialog, kReturnedFields, false);
    win::SetFocus(win::GetDlgItem(dialog, kFirstValue));
}

const CsoField* IndexedFieldAt(win::LRESULT position) {
    for (const CsoField* field = form.head->next; field; field = field->next) {
        if (field->number == position && position >= 0)
            return field;
    }
    return nullptr;
}

CsoMatch MatchOf(win::HWND dialog, int id) {
    const auto selected = Send(dialog, id, win::CB_GETCURSEL);
    if (selected < 0 || selected >= static_cast<win::LRESULT>(kMatches.size()))
        return CsoMatch::Equals;
    return kMatches[static_cast<std::size_t>(selected)].match;
}

std::string ValueOf(win::HWND dialog, int id) {
    char value[kMaxCsoValue + 1];
    win::GetDlgItemText(dialog, id, value, sizeof value);
    return value;
}

std::string ListText(win::HWND dialog, int id, win::UINT getText, win::LRESULT row) {
    char name[FieldName::kCapacity] = "";
    if (row >= 0)
        Send(dialog, id, getText, static_cast<win::WPARAM>(row),
             reinterpret_cast<win::LPARAM>(name));
    return name;
}

void BuildQuery(win::HWND dialog) {
    const CsoField* first = IndexedFieldAt(Send(dialog, kFirstField, win::CB_GETCURSEL));
    const std::string firstValue = ValueOf(dialog, kFirstValue);
    const std::string secondName = ListText(dialog, kSecondField, win::CB_GETLBTEXT,
                                            Send(dialog, kSecondField, win::CB_GETCURSEL));
    const std::string secondValue = ValueOf(dialog, kSecondValue);

    std::vector<CsoCriterion> criteria;
    criteria.push_back({first ? first->name.view() : std::string_view(),
                        MatchOf(dialog, kFirstMatch), firstValue});
    if (win::IsDlgButtonChecked(dialog, kAndBox) == win::BST_CHECKED)
        criteria.push_back({secondName, MatchOf(dialog, kSecondMatch), secondValue});

    const bool defaultFields =
        win::IsDlgButtonChecked(dialog, kDefaultFieldsButton) == win::BST_CHECKED;
    std::vector<std::string> returnedNames;
    const auto rows = Send(dialog, kReturnedFields, win::LB_GETCOUNT);
    for (win::LRESULT row = 0; !defaultFields && row < rows; ++row) {
        if (Send(dialog, kReturnedFields, win::LB_GETSEL, static_cast<win::WPARAM>(row)) > 0)
            returnedNames.push_back(ListText(dialog, kReturnedFields, win::LB_GETTEXT, row));
    }
    const std::vector<std::string_view> returned(returnedNames.begin(), returnedNames.end());
    *form.answer = CsoQueryLine(criteria, defaultFields, returned);
}

win::BOOL Command(win::HWND dialog, int id) {
    switch (id) {
        case kAndBox: {
            const bool both = win::IsDlgButtonChecked(dialog, kAndBox) == win::BST_CHECKED;
            for (const int control : {kSecondField, kSecondMatch, kSecondValue})
                Enable(dialog, control, both);
            return win::TRUE;
        }
        case kDefaultFieldsButton:
        case kSelectedFieldsButton:
            Enable(dialog, kReturnedFields, id == kSelectedFieldsButton);
            return win::TRUE;
        case win::IDOK:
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
            return win::FALSE;
        case win::WM_COMMAND:
            return Command(dialog, win::LOWORD(wParam));
        default:
            return HelpButtonMouse(dialog, &lookupHelp, message, lParam, kCsoLookupHelpContext);
    }
}

}  // namespace

int ShowCsoLookupDialog(win::HWND owner, CsoField* head, std::string* queryLine) {
    form = {head, queryLine};
    return RunEngineDialog(owner, kCsoLookupDialog, LookupDialogProc);
}
