// Window handles: a slot in the low 16 bits and the slot's generation above
// them, so a handle that outlived its window is refused, never followed.
#pragma once

#include <memory>

#include "platform/user/window_record.h"

namespace win::user {

// Slot 1 is the desktop; controls never get slot 0 or 1, so a WM_COMMAND
// lParam of 1 always means the status bar's own request.
HWND AllocateWindow(std::unique_ptr<Window> window);
void FreeWindow(HWND hwnd);
Window* FindWindowRecord(HWND hwnd);  // nullptr for a stale or foreign handle
Window* Desktop();

}  // namespace win::user
