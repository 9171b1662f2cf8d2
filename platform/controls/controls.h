// The system control classes of the layer: "BUTTON", "STATIC", "EDIT",
// "LISTBOX" and "COMBOBOX", with their styles, messages and notifications.
// A control notifies its parent with WM_COMMAND: wParam = its id, lParam =
// MAKELONG(low word of its handle, notification code).
#pragma once

#include "platform/base/types.h"
#include "platform/controls/control_constants.h"

namespace win::controls {

// Registers the classes once; the dialog manager calls it, and a program that
// creates controls with CreateWindow before any dialog calls it first.
bool RegisterControlClasses();

// What a user's pick does, for the automation driver: selects entry index of
// a list box (toggles it in a multiple-selection list) or combo box and sends
// the notification the mouse would (LBN_SELCHANGE with LBS_NOTIFY,
// CBN_SELCHANGE). False for another window or an index out of range.
bool PickEntry(HWND control, int index);

}  // namespace win::controls
