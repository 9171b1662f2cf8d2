// The busy cursor: five frames stepped by the engine's WM_SETCURSOR
// notifications while a transfer runs, and kept up between them.
#pragma once

#include "platform/base/types.h"

void LoadBusyCursors(win::HINSTANCE instance);
void ReleaseBusyCursors();

// WM_SETCURSOR of the main window (also forwarded by the status bar).
win::LRESULT OnSetCursor(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
