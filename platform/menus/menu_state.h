// The menu subsystem's process-wide state: the menus and accelerator tables
// behind their handles, where each window's bar stands, the windows' system
// menus, the hidden window that takes open-pop-up requests, the menu being
// tracked and the menu font's measures. One instance, so a test can start
// afresh.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/types.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"

namespace win::menus {

namespace tracking {
class Tracker;
}

struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

struct MenuState {
    PointerHandleTable<Menu, HMENU> menus;
    PointerHandleTable<AcceleratorTable, HACCEL> accelerators;
    std::map<HWND, RECT> barRects;  // each frame's bar, in window coordinates
    std::map<HWND, HMENU> systemMenus;
    HWND requestWindow = nullptr;
    tracking::Tracker* tracker = nullptr;  // while a menu is tracked
    HDC measuringDC = nullptr;             // made on first use
    std::optional<MenuMetrics> metrics;    // measured on first use
};

// Inline, so the handle lookups stay as cheap as a table of their own.
inline MenuState& MenuSubsystem() {
    static MenuState state;
    return state;
}

// Destroys the system menus, the request window, the measuring DC, every
// accelerator table and every menu no window holds (a window's menu is the
// window's, destroyed with it), and forgets the bars. Not while a menu is
// tracked.
void ResetMenuState();

}  // namespace win::menus
