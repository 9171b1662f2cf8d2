// The file dialog's layout, in dialog units: name and files on the left,
// directories and places in the middle, the buttons on the right. The order
// is the Tab order; each label comes before the control its mnemonic reaches.
#include "platform/commdlg/file_dialog.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialog_constants.h"
#include "platform/user/styles.h"

namespace win::commdlg {

namespace {

// Open rewrites the texts of kNameLabel and stc2; these two labels keep theirs, so their ids are
// needed just for this layout.
constexpr int kPlacesLabel = 0x0443;
constexpr int kDirectoriesLabel = 0x0444;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// WS_GROUP is on each control, so every one is a group of its own and the arrow keys do not carry
// the focus to a neighbour.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// LBS_NOTIFY makes the lists send the selection and double click codes that Command waits for.
// There is no LBS_SORT, because OpenSelectedDirectory needs list positions to match
// listedDirectories.
constexpr DWORD kList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY |
                        LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
// Unsorted too: positions serve as indexes into the filters and the places.
constexpr DWORD kDropDown =
    kChild | WS_VSCROLL | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kButton = kChild | WS_TABSTOP | WS_GROUP;

dialogs::DialogTemplate Build() {
    dialogs::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // This caption and the text of stc2 below are replaced by Open to suit the kind of dialog.
    t.caption = "Save As";
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    t.cx = 296;
    t.cy = 140;
    // The columns run from 6 to 116, 122 to 234 and 240 to 290, which with a margin of 6 gives the
    // width of 296. A combo box height of 80 includes its dropped list. SS_NOPREFIX shows an
    // ampersand in a directory name as it is.
    t.controls = {
        {"STATIC", "File &Name:", kNameLabel, kLabel, 6, 6, 110, 9},
        {"EDIT", "", edt1, kChild | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 6, 16, 110,
         12},
        {"LISTBOX", "", lst1, kList, 6, 32, 110, 72},
        {"STATIC", "Save File as &Type:", stc2, kLabel, 6, 108, 110, 9},
        {"COMBOBOX", "", cmb1, kDropDown, 6, 118, 110, 80},
        {"STATIC", "&Directories:", kDirectoriesLabel, kLabel, 122, 6, 112, 9},
        {"STATIC", "", stc1, kLabel | SS_NOPREFIX, 122, 18, 112, 9},
        {"LISTBOX", "", lst2, kList, 122, 32, 112, 72},
        {"STATIC", "&Places:", kPlacesLabel, kLabel, 122, 108, 112, 9},
        {"COMBOBOX", "", cmb2, kDropDown, 122, 118, 112, 80},
        {"BUTTON", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 240, 6, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, kButton | BS_PUSHBUTTON, 240, 24, 50, 14},
        {"BUTTON", "&Help", pshHelp, kButton | BS_PUSHBUTTON, 240, 46, 50, 14},
        {"BUTTON", "&Read Only", chx1, kButton | BS_AUTOCHECKBOX, 240, 68, 52, 12},
    };
    return t;
}

}  // namespace

// The layout is built on the first call and shared by later ones, so the reference stays good
// while the program runs.
const dialogs::DialogTemplate& FileDialogTemplate() {
    static const dialogs::DialogTemplate layout = Build();
    return layout;
}

}  // namespace win::commdlg
