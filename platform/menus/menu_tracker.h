// Tracking a window's menu bar: the modal loop that runs while the bar or a
// pop-up is open, driven by the mouse and the keyboard. A chosen command is
// posted to the window as WM_COMMAND with lParam 0 once the loop has ended
// (WM_SYSCOMMAND from the system menu).
#pragma once

#include "platform/base/types.h"

namespace win::menus {

struct TrackRequest {
    HWND frame = nullptr;
    HMENU bar = nullptr;
    int item = -1;            // the bar entry to start on (-1: none)
    bool openPopup = false;   // open that entry's pop-up at once
    bool keyboard = false;    // keyboard use: the first entry of a pop-up is selected
    bool buttonDown = false;  // started by a press that is still held
    // A window's system menu, tracked in place of the bar when item is -1:
    // it opens at once below `box` (above it with `above`), a press on the
    // box closes it, a second press there within the double-click time takes
    // the command `doubleClick`, and a choice is posted as WM_SYSCOMMAND.
    // Left and Right move between it and the bar, if any, as along the bar.
    HMENU systemMenu = nullptr;
    RECT box{};
    bool above = false;
    UINT doubleClick = 0;
};

void TrackMenuBar(const TrackRequest& request);

// The bar entry drawn highlighted for a window (-1 while its menu is not tracked).
int TrackedBarItem(HWND frame);
bool IsTracking();
HWND InnermostPopup();
HMENU InnermostPopupMenu();
bool OpenPopupItemRect(HMENU menu, int position, RECT* screen);
// Lets an open pop-up show a change made to its menu while it is open.
void MenuChangedWhileTracking(HMENU menu);

}  // namespace win::menus
