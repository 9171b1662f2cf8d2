// The state of one font dialog and the pieces its procedure uses.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/choose_font.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/user/user.h"

namespace win::commdlg {

struct FontDialog {
    CHOOSEFONT* record = nullptr;
    std::vector<std::string> faces;  // lst1's entries
    HFONT sampleFont = nullptr;      // owned; the sample shows it
};

const dialogs::DialogTemplate& FontDialogTemplate();
BOOL FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The window class of the sample: its text centred in the font it is given
// by WM_SETFONT and the colour given by kSetSampleColour (wParam).
inline constexpr char kFontSampleClass[] = "FontSample";
inline constexpr UINT kSetSampleColour = WM_USER + 1;
bool RegisterFontSampleClass();

}  // namespace win::commdlg
