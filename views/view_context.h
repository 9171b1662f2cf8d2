// What the views read from the rest of the program, in one place: the main
// window, the page on display, its items and the descriptor box's menu mark.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

struct DirectoryPage;
struct GopherItem;

namespace views {

win::HWND MainWindowHandle();
win::HINSTANCE ProgramInstance();
// The vertical scroll position P: the index of the first visible item.
std::int32_t ScrollPosition();
// The items of the page on display, counted. A listing cut short leaves the
// page's own count unset, so the length of the list stands in for it.
std::int32_t ItemCount();
bool DescriptorBoxChecked();
bool MainWindowMinimised();
// Whole rows for y: floor((y - TopMargin) / RowHeight); -1 in the top margin.
std::int32_t RowOfPoint(int y);

}  // namespace views
