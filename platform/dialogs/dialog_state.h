// What the dialog manager keeps for each dialog window.
#pragma once

#include "platform/dialogs/dialog_units.h"
#include "platform/dialogs/dialogs.h"

namespace win::dialogs {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;  // null: the system font
    bool ownsFont = false;
    BaseUnits units;
    int templateId = 0;
    bool ended = false;
    int result = 0;
    int defaultId = 0;         // the template's default push button, or DM_SETDEFID's
    HWND focusSave = nullptr;  // the control to give the focus back to
    HWND lastFocus = nullptr;  // for moving the default push button with the focus
};

inline constexpr const char* kDialogClass = "#32770";

bool RegisterDialogClass();
// Null for a window that is not one of our dialogs.
DialogState* DialogStateOf(HWND hwnd);

// Moves the focus to a control as the keyboard interface does: an edit gets
// its whole text selected, and the default push button follows.
void DialogSetFocus(HWND dialog, HWND control);
// Gives the default push button look to the focused push button, or else to
// the dialog's default button.
void UpdateDefaultButton(HWND dialog);

}  // namespace win::dialogs
