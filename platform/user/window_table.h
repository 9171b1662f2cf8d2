// Window handles come from a handle table, so a handle that outlived its
// window is refused, never followed.
#pragma once

#include <memory>

#include "platform/user/window_record.h"

namespace win::user {

// Null when every slot is taken; the window is then freed.
HWND AllocateWindow(std::unique_ptr<Window> window);
void FreeWindow(HWND hwnd);
Window* FindWindowRecord(HWND hwnd);  // nullptr for a stale or foreign handle
Window* Desktop();

}  // namespace win::user
