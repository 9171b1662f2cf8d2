// The menu subsystem's process-wide state beyond the menus themselves:
// where each window's bar stands, the windows' system menus, the hidden
// window that takes open-pop-up requests and the menu being tracked. One
// instance, so a test can start afresh.
#pragma once

#include <map>

#include "platform/base/types.h"

namespace win::menus {

namespace tracking {
class Tracker;
}

struct MenuState {
    std::map<HWND, RECT> barRects;  // each frame's bar, in window coordinates
    std::map<HWND, HMENU> systemMenus;
    HWND requestWindow = nullptr;
    tracking::Tracker* tracker = nullptr;  // while a menu is tracked
};

MenuState& MenuSubsystem();

// Destroys the system menus and the request window and forgets the bars.
// Not while a menu is tracked.
void ResetMenuState();

}  // namespace win::menus
