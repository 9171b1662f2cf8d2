// Driving the program's dialogs as a user does: waiting for one to open,
// clicking its controls.
#pragma once

#include "platform/automation/driver.h"
#include "platform/base/types.h"

namespace e2e {

// The visible dialog made from templateId, once it is open; null after the wait.
win::HWND WaitForDialog(win::automation::Driver& d, int templateId);

// A click at the centre of the dialog's control id.
void ClickControl(win::automation::Driver& d, win::HWND dialog, int id);

}  // namespace e2e
