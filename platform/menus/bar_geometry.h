// Where a window's menu bar is: the window core tells us each time it paints
// the bar, and hit tests and the pop-ups' placement need it in between.
#pragma once

#include "platform/base/types.h"

namespace win::menus {

void RememberBarRect(HWND frame, const RECT& inWindow);
// The bar in screen coordinates; FALSE when the bar was never painted.
bool BarRectOnScreen(HWND frame, RECT* screen);
// The index of the bar entry under a screen point, or -1.
int BarItemAt(HWND frame, HMENU menu, POINT screen);
bool BarItemOnScreen(HWND frame, HMENU menu, int position, RECT* screen);
// Paints the bar at once into the window's surface, with an entry highlighted.
void RepaintBar(HWND frame, HMENU menu, int highlighted);
// Every window whose bar shows this menu paints it again, so that an entry
// enabled or grayed on the bar shows at once.
void RepaintBarsShowing(HMENU menu, int (*highlighted)(HWND frame));

}  // namespace win::menus
