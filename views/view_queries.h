// What the views work out from the program's state: the main window's
// instance, scroll position and state, the page's item count and the row
// under a point.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace views {

win::HINSTANCE ProgramInstance();
// The vertical scroll position P: the index of the first visible item.
std::int32_t ScrollPosition();
// The items of the page on display, counted. A listing cut short leaves the
// page's own count unset, so the length of the list stands in for it.
std::int32_t ItemCount();
// The descriptor box's menu command carries a check mark: the box is open.
bool DescriptorBoxChecked();
bool MainWindowMinimised();
// Whole rows for y: floor((y - TopMargin) / RowHeight); -1 in the top margin.
std::int32_t RowOfPoint(int y);

}  // namespace views
