// Conventions every dialog of the program shares: it opens centred over the
// main window, and it finds its controls in client coordinates.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// Where a dialog goes so that its centre meets the main window's: both
// rectangles in screen coordinates, each half truncated toward zero.
win::POINT CenteredDialogOrigin(const win::RECT& mainWindow, const win::RECT& dialog);

// Moves the dialog there, keeping its size and z-order, even when it is
// larger than the main window or owned by another dialog. Called from each
// dialog's WM_INITDIALOG; does nothing while there is no main window.
void CenterDialogOnMainWindow(win::HWND dialog);

// The same move to the place origin gives for the two screen rectangles.
using DialogOrigin = win::POINT (*)(const win::RECT& mainWindow, const win::RECT& dialog);
void PlaceDialogByMainWindow(win::HWND dialog, DialogOrigin origin);

// A control's left and top relative to the dialog's client area, and its
// size, in pixels.
struct ControlPlace {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

ControlPlace ControlRect(win::HWND dialog, int controlId);
