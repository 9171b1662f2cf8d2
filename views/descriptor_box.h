// The descriptor box (kDescriptorBoxDialog): a modeless window under the main window
// that describes the selected entry (its name as the caption, its type,
// host, port and selector, and a Gopher+ marker), or the page on display
// when nothing is selected. It shows information only and takes no input.
#pragma once

#include "platform/base/types.h"
#include "resources/resource_ids.h"

// The square, in the box's client pixels, where the type icon is painted.
inline constexpr win::RECT kDescriptorIconSquare{110, 10, 142, 42};

// Caption of the box while a transfer runs or no page is on display.
inline constexpr const char* kNoSelectionCaption = "(No Selection)";

// Where the box goes, both rectangles in screen coordinates: centred
// horizontally on the main window, its top on the main window's bottom.
win::POINT DockedDescriptorOrigin(const win::RECT& mainWindow, const win::RECT& box);

// Command 312: opens the box, with a check mark on the menu entry and the
// focus back in the main window, or closes it and forgets its handle. The
// status bar repaints either way, to show or drop its descriptor button.
void ToggleDescriptorBox(win::HWND mainWindow);
