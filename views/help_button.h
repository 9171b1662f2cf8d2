// The help button of the program's dialogs: icon control kHelpButtonId
// showing kHelpButtonIcon. A press (either mouse button) within its 24 x 20
// area draws the pressed look, kHelpButtonPressedIcon; the release within
// the same area draws kHelpButtonIcon again and opens the help file at the dialog's own context.
// The dialog does not capture the mouse, so a release elsewhere leaves the press waiting for the
// next release in the dialog.
#pragma once

#include "platform/base/types.h"
#include "resources/resource_ids.h"

inline constexpr int kHelpButtonWidth = 24;
inline constexpr int kHelpButtonHeight = 20;

// One per dialog. A dialog resets it in WM_INITDIALOG and releases its
// images when it ends.
struct HelpButton {
    win::WORD pressed = 0;  // a press on the icon waits for its release
    win::HICON image = nullptr;
    win::HICON pressedImage = nullptr;
};

// For WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONUP and WM_RBUTTONUP of the
// dialog, lParam its client point: TRUE when the message was one of them.
win::BOOL HelpButtonMouse(win::HWND dialog, HelpButton* button, win::UINT message,
                          win::LPARAM lParam, win::DWORD helpContext);

// DestroyIcon on the images the button loaded; called when the dialog ends.
void ReleaseHelpIcons(HelpButton* button);

// WinHelp on the program's help file at context, owned by the main window:
// what the help icon and the dialogs' "&Help" push buttons open.
void ShowDialogHelp(win::DWORD context);
