// The records behind HMENU: a table of menus addressed by handle, each an
// ordered list of entries. Handles keep the slot in their low 16 bits and a
// generation above, so a destroyed menu's handle is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace win::menus {

struct MenuItem {
    UINT flags = 0;  // MF_ kind and state bits, never MF_BYPOSITION
    UINT id = 0;     // command id; 0 for separators and pop-ups
    HMENU popup = nullptr;
    std::string text;
};

struct Menu {
    std::vector<MenuItem> items;
    bool isPopup = false;  // made by CreatePopupMenu or held by another menu
};

HMENU NewMenu(bool isPopup);
// Null for a stale or foreign handle.
Menu* FindMenu(HMENU menu);
void FreeMenu(HMENU menu);

// The entry that `item` names: a position with MF_BYPOSITION, else the first
// entry with that command id, searched depth first through pop-ups.
struct ItemRef {
    Menu* owner = nullptr;
    HMENU ownerHandle = nullptr;
    int position = -1;
    MenuItem* entry() const {
        return owner ? &owner->items[static_cast<std::size_t>(position)] : nullptr;
    }
};
ItemRef FindItem(HMENU menu, UINT item, UINT flags);

// The chain of pop-ups from `menu` down to the one that holds command `id`:
// each step is the pop-up's handle and its position in its parent.
struct PopupStep {
    HMENU popup = nullptr;
    int position = 0;
};
bool FindCommandPath(HMENU menu, UINT id, std::vector<PopupStep>* path);

// Tells the menu tracker that a menu's entries changed, so an open pop-up
// shows the change at once.
using MenuChangeListener = void (*)(HMENU menu);
void SetMenuChangeListener(MenuChangeListener listener);
void NotifyMenuChanged(HMENU menu);

}  // namespace win::menus
