// What the dialogs the engine opens share (the search words, the phone
// book's query and lookup form, the Telnet notice): modal, owned by the
// main window, centred over it, captioned with the item's name that the
// engine left in DialogText, and a help button of their own.
#pragma once

#include "platform/base/types.h"
#include "platform/dialogs/dialogs.h"
#include "views/help_button.h"

// The dialog's result; IDCANCEL when it cannot be made, so nothing goes
// out unconfirmed.
int RunEngineDialog(win::HWND owner, int templateId, win::DLGPROC proc, win::LPARAM initParam = 0);

// The first steps of WM_INITDIALOG: the placement, the caption, and a help
// button with no press left waiting from an earlier dialog.
void OpenEngineDialog(win::HWND dialog, HelpButton* help);

// EndDialog with result, after releasing the help button's images.
void CloseEngineDialog(win::HWND dialog, HelpButton* help, int result);
