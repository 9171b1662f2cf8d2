// Where an open pop-up stands on the screen, and which part of a pop-up too
// tall for the screen shows in its window.
#pragma once

#include "platform/base/types.h"
#include "platform/menus/menu_painter.h"

namespace win::menus {

struct Placement {
    POINT where{};   // the preferred top-left corner
    int above = -1;  // a pop-up of the bar: the bar's top, to stand on when there is no room below
    bool cascade = false;
    int leftEdge = 0;          // a cascade: its parent's left edge, to open leftwards from
    bool preferAbove = false;  // an icon's system menu stands above it when it fits
};

// Lays the view out, decides whether it scrolls, and returns its window's
// rectangle on the screen.
RECT PlacePopup(PopupView& view, const Placement& placement);
int PopupWindowHeight(const PopupView& view);
void ClampPopupScroll(PopupView& view);
// Scrolls just far enough to show the item.
void ScrollPopupToItem(PopupView& view, int item);

}  // namespace win::menus
