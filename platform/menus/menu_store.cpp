#include "platform/menus/menu_store.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menus.h"

namespace win::menus {
namespace {

PointerHandleTable<Menu, HMENU>& Menus() {
    return MenuSubsystem().menus;
}

// Each menu is searched once, so a pop-up that (wrongly) holds one of its
// parents, or the same pop-up held twice, cannot make a search run away.
bool FirstVisit(HMENU handle, std::vector<HMENU>* seen) {
    if (std::find(seen->begin(), seen->end(), handle) != seen->end())
        return false;
    seen->push_back(handle);
    return true;
}

// Depth first through pop-ups, each menu once: the entry with command id,
// and the pop-ups on the way to it.
bool FindCommand(HMENU handle, UINT id, std::vector<HMENU>* seen, std::vector<PopupStep>* path,
                 ItemRef* found) {
    Menu* menu = FindMenu(handle);
    if (!menu || !FirstVisit(handle, seen))
        return false;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.flags & MF_POPUP) {
            path->push_back({item.popup, static_cast<int>(i)});
            if (FindCommand(item.popup, id, seen, path, found))
                return true;
            path->pop_back();
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            *found = {menu, handle, static_cast<int>(i)};
            return true;
        }
    }
    return false;
}

MenuChangeListener changeListener = nullptr;

// Any program that makes menus links this file, and its windows' menu bars
// need the hooks from the start (a class menu is loaded by the window core).
const bool kMenuBarInstalled = (InstallMenuBar(), true);

}  // namespace

void SetMenuChangeListener(MenuChangeListener listener) {
    changeListener = listener;
}

void NotifyMenuChanged(HMENU menu) {
    if (changeListener)
        changeListener(menu);
}

HMENU NewMenu(bool isPopup) {
    auto menu = std::make_unique<Menu>();
    menu->isPopup = isPopup;
    return Menus().add(std::move(menu));
}

Menu* FindMenu(HMENU menu) {
    return Menus().find(menu);
}

void FreeMenu(HMENU menu) {
    Menus().remove(menu);
}

ItemRef FindItem(HMENU handle, UINT item, UINT flags) {
    Menu* menu = FindMenu(handle);
    if (!menu)
        return {};
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return {};
        return {menu, handle, static_cast<int>(item)};
    }
    ItemRef found;
    std::vector<HMENU> seen;
    std::vector<PopupStep> path;
    FindCommand(handle, item, &seen, &path, &found);
    return found;
}

bool FindCommandPath(HMENU menu, UINT id, std::vector<PopupStep>* path) {
    path->clear();
    std::vector<HMENU> seen;
    ItemRef found;
    return FindCommand(menu, id, &seen, path, &found);
}

}  // namespace win::menus
