// Window scroll bars (WS_VSCROLL, WS_HSCROLL): state, layout and drawing.
#pragma once

#include "platform/user/scroll_bar_geometry.h"

namespace win::user {

ScrollBarState* BarState(Window* w, int bar);
// The bar's geometry in window coordinates, drawn with the tracked thumb
// while the user drags it.
ScrollBarGeometry BarGeometry(Window* w, int bar);
// Showing or hiding a bar changes the client area: lay out again and tell
// the window its new size.
void RelayoutAfterBarChange(HWND hwnd);

}  // namespace win::user
