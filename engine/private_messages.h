// Messages the program's windows send each other, and the codes of the
// busy-cursor notification.
#pragma once

#include "platform/base/types.h"

// To the status bar: wParam a string-table id, lParam a byte count or 0.
inline constexpr win::UINT SBM_SETSTATUS = 5001;
// To the descriptor box: place it under the main window again.
inline constexpr win::UINT DBM_DOCK = 5000;

// High word of the lParam of the WM_SETCURSOR the engine sends to the main
// window while data arrives; the low word is 0xFFFF.
inline constexpr win::WORD kBusyCursorNextFrame = 500;
inline constexpr win::WORD kBusyCursorRestart = 501;
inline constexpr win::WORD kBusyCursorArrow = 502;
inline constexpr win::WORD kBusyCursorMarker = 0xFFFF;
