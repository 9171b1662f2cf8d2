// The system control classes of the layer: "BUTTON", "STATIC", "EDIT",
// "LISTBOX" and "COMBOBOX", with their styles, messages and notifications.
// A control notifies its parent with WM_COMMAND: wParam = its id, lParam =
// MAKELONG(low word of its handle, notification code).
#pragma once

#include "platform/controls/control_constants.h"

namespace win::controls {

// Registers the classes once; the dialog manager calls it, and a program that
// creates controls with CreateWindow before any dialog calls it first.
bool RegisterControlClasses();

}  // namespace win::controls
