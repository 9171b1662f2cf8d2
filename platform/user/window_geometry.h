// Where a window is: relations to its parent and top-level window, and its
// rectangles in screen and backing-surface coordinates.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

bool IsTopLevel(const Window* w);
bool IsMinimized(const Window* w);
Window* TopLevelOf(Window* w);  // w itself for a top-level window
// The window's top-left corner and its client origin in screen coordinates.
POINT WindowScreenOrigin(const Window* w);
POINT ClientScreenOrigin(const Window* w);
// The same in the coordinates of the top-level window's backing surface.
POINT WindowOriginInTop(const Window* w);
POINT ClientOriginInTop(const Window* w);
// Visible here means the window and all its ancestors carry WS_VISIBLE.
bool IsShownOnScreen(const Window* w);
bool IsEnabledChain(const Window* w);
// The part of the window (or its client area) that its ancestors' client
// areas leave visible, in top-level surface coordinates; may be empty.
RECT VisibleWindowInTop(const Window* w);
RECT VisibleClientInTop(const Window* w);
RECT ClientRectOf(const Window* w);  // (0, 0, width, height)
int Width(const RECT& r);
int Height(const RECT& r);
bool IsDescendant(const Window* ancestor, const Window* w);
// A window rectangle from what a caller asked for, kept within sane bounds:
// a top-level window's backing surface is at most twice the screen in
// each direction, and no coordinate can overflow.
RECT BoundedWindowRect(int x, int y, int width, int height, bool topLevel);

}  // namespace win::user
