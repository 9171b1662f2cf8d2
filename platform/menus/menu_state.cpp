#include "platform/menus/menu_state.h"

#include "platform/menus/menus.h"
#include "platform/user/user.h"

namespace win::menus {

MenuState& MenuSubsystem() {
    static MenuState state;
    return state;
}

void ResetMenuState() {
    MenuState& state = MenuSubsystem();
    for (const auto& [window, menu] : state.systemMenus)
        DestroyMenu(menu);
    if (IsWindow(state.requestWindow))
        DestroyWindow(state.requestWindow);
    state = MenuState{};
}

}  // namespace win::menus
