// The main window's size, move and paint handling: the window state kept
// for the settings, the list painted, and the status bar laid over the
// bottom of the window inside its left frame.
#pragma once

#include "platform/base/types.h"

void OnSize(win::HWND hwnd, win::WPARAM sizeType);
// WM_MOVE and WM_PAINT; WM_SIZE ends here too.
void PaintMainWindow(win::HWND hwnd, win::UINT message, win::WPARAM wParam);
