#include "platform/menus/menu_store.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/menus/handle_table.h"
#include "platform/menus/menus.h"

namespace win::menus {
namespace {

HandleTable<Menu, HMENU>& Menus() {
    static HandleTable<Menu, HMENU> table;
    return table;
}

// Each menu is searched once, so a pop-up that (wrongly) holds one of its
// parents, or the same pop-up held twice, cannot make a search run away.
bool FirstVisit(HMENU handle, std::vector<HMENU>* seen) {
    if (std::find(seen->begin(), seen->end(), handle) != seen->end())
        return false;
    seen->push_back(handle);
    return true;
}

bool FindCommand(HMENU handle, UINT id, std::vector<HMENU>* seen, ItemRef* found) {
    Menu* menu = FindMenu(handle);
    if (!menu || !FirstVisit(handle, seen))
        return false;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.flags & MF_POPUP) {
            if (FindCommand(item.popup, id, seen, found))
                return true;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            *found = {menu, handle, static_cast<int>(i)};
            return true;
        }
    }
    return false;
}

bool FindPath(HMENU handle, UINT id, std::vector<HMENU>* seen, std::vector<PopupStep>* path) {
    Menu* menu = FindMenu(handle);
    if (!menu || !FirstVisit(handle, seen))
        return false;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.flags & MF_POPUP) {
            path->push_back({item.popup, static_cast<int>(i)});
            if (FindPath(item.popup, id, seen, path))
                return true;
            path->pop_back();
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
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
    FindCommand(handle, item, &seen, &found);
    return found;
}

bool FindCommandPath(HMENU menu, UINT id, std::vector<PopupStep>* path) {
    path->clear();
    std::vector<HMENU> seen;
    return FindPath(menu, id, &seen, path);
}

}  // namespace win::menus
