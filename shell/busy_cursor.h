// The busy cursor: five frames stepped by the engine's WM_SETCURSOR
// notifications while a transfer runs, at most one step per
// kBusyCursorFrameMs, and kept up between them.
#pragma once

#include "platform/base/types.h"

void LoadBusyCursors(win::HINSTANCE instance);
void ReleaseBusyCursors();

// The frame after an engine code (restart, next frame or arrow) at time now
// (milliseconds, as GetTickCount): BusyCursorFrame afterwards.
int StepBusyCursorFrame(win::WORD code, win::DWORD now);

// WM_SETCURSOR of the main window (also forwarded by the status bar).
win::LRESULT OnSetCursor(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
