// WM_COMMAND of the main window: the Recent and Bookmarks pop-ups' rules,
// then the command table.
#pragma once

#include "platform/base/types.h"

void OnCommand(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);

// Command 310 (Alt+.): abandons the transfer in progress.
void CancelCommand();
