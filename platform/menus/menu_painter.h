// Drawing the bar and the pop-ups in the classic 3D style with the GDI calls.
#pragma once

#include "platform/base/types.h"
#include "platform/menus/menu_layout.h"

namespace win::menus {

// bar: the bar's rectangle in dc's coordinates; highlighted: the entry drawn
// selected, or -1.
void PaintBar(HDC dc, const RECT& bar, HMENU menu, int highlighted);

struct PopupView {
    HMENU menu = nullptr;
    PopupLayout layout;
    int selected = -1;
    int scroll = 0;           // pixels of content hidden above the visible part
    int visibleHeight = 0;    // pixels of content shown
    bool scrollable = false;  // content taller than the pop-up: arrow bands shown
};

// The pop-up's whole window; clientHeight is its height.
void PaintPopup(HDC dc, const PopupView& view, int clientHeight);

// The content band's top inside the pop-up window.
int ContentTop(const PopupView& view);

}  // namespace win::menus
