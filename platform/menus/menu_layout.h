// Where the entries of a menu bar and of a pop-up go. Both are measured with
// the System font, as the menus of the original platform are.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::menus {

struct MenuMetrics {
    int textHeight = 0;
    int ascent = 0;
    int averageWidth = 0;
    int barLineHeight = 0;
    int itemHeight = 0;
    int separatorHeight = 0;
    int border = 0;       // a pop-up's 3D frame
    int checkColumn = 0;  // left of every label in a pop-up
    int shortcutGap = 0;  // between the longest label and the shortcuts
    int arrowColumn = 0;  // right of every entry, where a cascade arrow goes
    int scrollBand = 0;   // the arrows of a pop-up too tall for the screen
};

const MenuMetrics& Metrics();
// A memory DC with the menu font selected, for measuring.
HDC MeasuringDC();
int TextWidth(std::string_view text);

// Entries of a bar, in coordinates relative to the bar's top-left corner.
struct BarLayout {
    std::vector<RECT> items;
    int height = 0;  // lines times their height plus the line under the bar
};
BarLayout LayoutBar(HMENU menu, int width);

struct PopupLayout {
    int width = 0;
    int contentHeight = 0;  // every entry stacked
    std::vector<int> tops;  // entry i spans tops[i] .. tops[i + 1]
    int labelX = 0;         // relative to the pop-up's left edge
    int shortcutRight = 0;
};
PopupLayout LayoutPopup(HMENU menu);

}  // namespace win::menus
