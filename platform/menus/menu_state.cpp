#include "platform/menus/menu_state.h"

#include <set>

#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/user/styles.h"
#include "platform/user/user.h"

namespace win::menus {
namespace {

// A bar with its pop-ups, each menu once.
void CollectTree(HMENU menu, std::set<HMENU>* tree) {
    const Menu* record = FindMenu(menu);
    if (!record || !tree->insert(menu).second)
        return;
    for (const MenuItem& item : record->items) {
        if (item.flags & MF_POPUP)
            CollectTree(item.popup, tree);
    }
}

std::set<HMENU> MenusHeldByWindows() {
    std::set<HMENU> held;
    for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd;
         hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        CollectTree(GetMenu(hwnd), &held);
    return held;
}

}  // namespace

void ResetMenuState() {
    MenuState& state = MenuSubsystem();
    for (const auto& [window, menu] : state.systemMenus)
        DestroyMenu(menu);
    if (IsWindow(state.requestWindow))
        DestroyWindow(state.requestWindow);
    if (state.measuringDC)
        DeleteDC(state.measuringDC);
    // Removed one by one, not replaced, so the tables' generations go on
    // and an old handle never names a new menu.
    const std::set<HMENU> held = MenusHeldByWindows();
    for (HMENU menu : state.menus.handles()) {
        if (!held.contains(menu))
            state.menus.remove(menu);
    }
    for (HACCEL table : state.accelerators.handles())
        state.accelerators.remove(table);
    state.barRects.clear();
    state.systemMenus.clear();
    state.requestWindow = nullptr;
    state.tracker = nullptr;
    state.measuringDC = nullptr;
    state.metrics.reset();
}

}  // namespace win::menus
