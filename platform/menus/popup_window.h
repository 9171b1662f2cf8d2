// The window that shows one open pop-up: top-level, above everything, never
// activated, painted from the PopupView it is given.
#pragma once

#include "platform/base/types.h"
#include "platform/menus/menu_painter.h"

namespace win::menus {

// Called with the pop-up whose scroll band the pointer rests on.
using ScrollTick = void (*)(HWND popup);

HWND CreatePopupWindow(HWND owner, PopupView* view, const RECT& screen, ScrollTick tick);
void DestroyPopupWindow(HWND popup);
// Repaint after the view changed; resizes when the rectangle did.
void UpdatePopupWindow(HWND popup, const RECT& screen);
void StartScrollTimer(HWND popup);
void StopScrollTimer(HWND popup);

}  // namespace win::menus
