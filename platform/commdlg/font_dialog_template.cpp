// The font dialog's layout, in dialog units: face, style and size lists
// across the top, the effects and the sample below, the buttons on the
// right. The order is the Tab order; each label comes before its control.
#include "platform/commdlg/font_dialog.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/user/styles.h"

namespace win::commdlg {

namespace {

// These ids belong to labels and group boxes; the controls that hold the user's choices take
// theirs from the cf names.
constexpr int kFaceLabel = 0x0440;
constexpr int kStyleLabel = 0x0441;
constexpr int kSizeLabel = 0x0442;
constexpr int kColourLabel = 0x0443;
constexpr int kEffectsGroup = 0x0430;
constexpr int kSampleGroup = 0x0431;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A label takes no Tab stop. Its '&' letter moves the focus to the control after it, which is why
// a label must stay directly before its control.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// LBS_NOINTEGRALHEIGHT stops a list from shrinking to whole rows, so the lists keep a common
// bottom edge: 14 + 76 and 28 + 62 both give 90.
constexpr DWORD kList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY |
                        LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kButton = kChild | WS_TABSTOP | WS_GROUP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;

dialogs::DialogTemplate Build() {
    dialogs::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.caption = "Font";
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    t.cx = 264;
    t.cy = 150;
    // The last four numbers of a row are x, y, width and height. Columns are 6 units apart: the
    // face list ends at 6 + 94 = 100 and the style list starts at 106. The buttons end at 214 + 44
    // = 258, which leaves the same margin inside the width of 264. The combo box height of 100
    // includes its dropped list, so it may reach past the dialog's 150.
    t.controls = {
        {"STATIC", "&Font:", kFaceLabel, kLabel, 6, 4, 94, 9},
        {"LISTBOX", "", cfFaces, kList, 6, 14, 94, 76},
        {"STATIC", "Font St&yle:", kStyleLabel, kLabel, 106, 4, 64, 9},
        {"LISTBOX", "", cfStyles, kList, 106, 14, 64, 76},
        {"STATIC", "&Size:", kSizeLabel, kLabel, 176, 4, 32, 9},
        {"EDIT", "", cfSizeField, kChild | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 176,
         14, 32, 12},
        {"LISTBOX", "", cfSizes, kList, 176, 28, 32, 62},
        {"BUTTON", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 214, 6, 44, 14},
        {"BUTTON", "Cancel", IDCANCEL, kButton | BS_PUSHBUTTON, 214, 24, 44, 14},
        {"BUTTON", "Effects", kEffectsGroup, kGroupBox, 6, 94, 94, 52},
        {"BUTTON", "Stri&keout", cfStrikeOut, kButton | BS_AUTOCHECKBOX, 12, 105, 80, 10},
        {"BUTTON", "&Underline", cfUnderline, kButton | BS_AUTOCHECKBOX, 12, 117, 80, 10},
        {"STATIC", "&Color:", kColourLabel, kLabel, 12, 131, 26, 9},
        {"COMBOBOX", "", cfColours,
         kChild | WS_VSCROLL | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 40, 129,
         54, 100},
        {"BUTTON", "Sample", kSampleGroup, kGroupBox, 106, 94, 152, 52},
        {kFontSampleClass, "AaBbYyZz", cfSample, kChild, 112, 105, 140, 36},
    };
    return t;
}

}  // namespace

// The layout is built on the first call and kept until the program ends, so callers may hold the
// reference.
const dialogs::DialogTemplate& FontDialogTemplate() {
    static const dialogs::DialogTemplate layout = Build();
    return layout;
}

}  // namespace win::commdlg
