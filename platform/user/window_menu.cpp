// The menu a top-level window holds, and the hooks through which the menu
// library sizes and paints it.
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

MenuBarHooks& registeredHooks() {
    return user::UserSubsystem().menuBarHooks;
}

}  // namespace

HMENU GetMenu(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) != 0)
        return nullptr;
    return w->menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) != 0)
        return FALSE;
    w->menu = menu;
    w->menuFromClass = false;
    return DrawMenuBar(hwnd);
}

BOOL DrawMenuBar(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) != 0)
        return FALSE;
    // The bar may have changed height (entries added or removed).
    if (user::ApplyLayout(w))
        user::SendSizeMessage(hwnd);
    return TRUE;
}

void SetMenuBarHooks(const MenuBarHooks& hooks) {
    registeredHooks() = hooks;
}

const MenuBarHooks& GetMenuBarHooks() {
    return registeredHooks();
}

}  // namespace win
