// Building and changing menus: the entry calls of the original API.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"

namespace win {
namespace {

using menus::FindItem;
using menus::FindMenu;
using menus::ItemRef;
using menus::Menu;
using menus::MenuItem;

// EnableMenuItem replaces both bits together, so passing MF_ENABLED, which is 0, clears gray and
// disabled alike.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED;
// The flags an entry stores. Others, such as MF_BYPOSITION, only steer a call and are dropped.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_HELP;
// Far beyond any label, but a runaway string cannot make a menu unusable.
constexpr std::size_t kMaxTextLength = 1024;

// Fills a fresh entry from the API's arguments. It fails only when MF_POPUP comes with a handle
// that is not a live menu.
bool MakeItem(UINT flags, UINT_PTR newItem, LPCSTR text, MenuItem* item) {
    item->flags = flags & kKeptFlags;
    if (flags & MF_SEPARATOR) {
        // A separator keeps nothing but its break flags; newItem and text are ignored.
        item->flags = MF_SEPARATOR | (flags & (MF_MENUBARBREAK | MF_MENUBREAK));
        return true;
    }
    if (flags & MF_POPUP) {
        // With MF_POPUP, newItem is a menu handle and not a command id.
        auto popup = reinterpret_cast<HMENU>(newItem);
        Menu* menu = FindMenu(popup);
        if (!menu)
            return false;
        menu->isPopup = true;
        item->popup = popup;
    } else {
        item->id = static_cast<UINT>(newItem);
    }
    // A string_view must not be built from a null pointer, so null text becomes an empty label.
    std::string_view label = text ? std::string_view(text) : std::string_view();
    item->text.assign(label.substr(0, kMaxTextLength));
    return true;
}

// The pop-up an entry held is destroyed when the entry goes, unless it is
// being handed back (RemoveMenu) or kept by the replacement.
void DropPopupOf(const MenuItem& item, HMENU keep) {
    if ((item.flags & MF_POPUP) && item.popup != keep)
        DestroyMenu(item.popup);
}

BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
    ItemRef ref = FindItem(menu, position, flags);
    if (!ref.owner)
        return FALSE;
    // The entry is moved out and erased before its pop-up is destroyed, so whatever the
    // destruction notifies finds the parent without it.
    MenuItem removed = std::move(*ref.entry());
    ref.owner->items.erase(ref.owner->items.begin() + ref.position);
    if (destroyPopup)
        DropPopupOf(removed, nullptr);
    // A lookup by command can end in a nested pop-up, so the menu that really held the entry is
    // reported, not the one passed in.
    menus::NotifyMenuChanged(ref.ownerHandle);
    return TRUE;
}

// Sets the entry's mask bits to those of flags; returns the bits it had.
UINT SetItemBits(HMENU menu, UINT item, UINT flags, UINT mask) {
    ItemRef ref = FindItem(menu, item, flags);
    if (!ref.owner)
        return kNoMenuItem;
    MenuItem& entry = *ref.entry();
    const UINT previous = entry.flags & mask;
    // Bits outside the mask survive: graying a checked entry leaves MF_CHECKED set.
    entry.flags = (entry.flags & ~mask) | (flags & mask);
    // Setting a state the entry already has causes no notification, and so no repaint.
    if (previous != (entry.flags & mask))
        menus::NotifyMenuChanged(ref.ownerHandle);
    return previous;
}

}  // namespace

HMENU CreateMenu() {
    return menus::NewMenu(false);
}

HMENU CreatePopupMenu() {
    return menus::NewMenu(true);
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) ? TRUE : FALSE;
}

// Destroys the menu and, through DropPopupOf, the pop-ups below it.
BOOL DestroyMenu(HMENU menu) {
    Menu* record = FindMenu(menu);
    if (!record)
        return FALSE;
    // Moved out because the record goes with FreeMenu while the pop-ups in these entries still
    // have to be destroyed.
    std::vector<MenuItem> items = std::move(record->items);
    // Freed first, so a pop-up that (wrongly) holds its own parent ends the recursion.
    menus::FreeMenu(menu);
    for (const MenuItem& item : items)
        DropPopupOf(item, nullptr);
    menus::NotifyMenuChanged(menu);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    // Checked before the cast, which would turn -1 into a huge position.
    if (position < 0)
        return nullptr;
    ItemRef ref = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (!ref.owner || !(ref.entry()->flags & MF_POPUP))
        return nullptr;
    // The pop-up may have been destroyed on its own while its entry stayed; its stale handle is
    // not given out.
    return FindMenu(ref.entry()->popup) ? ref.entry()->popup : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    Menu* record = FindMenu(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    if (position < 0)
        return kNoMenuItem;
    ItemRef ref = FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // A pop-up entry has no command id, so it gives the same answer as a missing entry.
    if (!ref.owner || (ref.entry()->flags & MF_POPUP))
        return kNoMenuItem;
    return ref.entry()->id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    ItemRef ref = FindItem(menu, item, flags);
    if (!ref.owner)
        return kNoMenuItem;
    const MenuItem& entry = *ref.entry();
    if (entry.flags & MF_POPUP) {
        // The count sits above the flag byte; 16-bit callers read its low byte with HIBYTE.
        int count = std::max(0, GetMenuItemCount(entry.popup));
        return (static_cast<UINT>(count) << 8) | (entry.flags & 0xFF);
    }
    return entry.flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags) {
    ItemRef ref = FindItem(menu, item, flags);
    if (!ref.owner) {
        if (buffer && maxCount > 0)
            buffer[0] = '\0';
        return 0;
    }
    const std::string& text = ref.entry()->text;
    // Without a usable buffer the call returns the full length, so a caller can size one.
    if (!buffer || maxCount <= 0)
        return static_cast<int>(text.size());
    // maxCount includes the terminator: "Open" with maxCount 3 copies "Op" and returns 2.
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT check) {
    return SetItemBits(menu, item, check, MF_CHECKED);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    return SetItemBits(menu, item, enable, kStateBits);
}

// kNoMenuItem lies past the last position, so InsertMenu puts the entry at the end.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text) {
    return InsertMenu(menu, kNoMenuItem, flags | MF_BYPOSITION, newItem, text);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text) {
    Menu* target = FindMenu(menu);
    if (!target)
        return FALSE;
    HMENU targetHandle = menu;
    std::size_t index = target->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < index)
            index = position;
    } else {
        // By command the new entry goes in front of the one found, in whichever nested menu holds
        // it, so the target changes with it.
        ItemRef ref = FindItem(menu, position, flags);
        if (!ref.owner)
            return FALSE;
        target = ref.owner;
        targetHandle = ref.ownerHandle;
        index = static_cast<std::size_t>(ref.position);
    }
    MenuItem item;
    if (!MakeItem(flags, newItem, text, &item))
        return FALSE;
    // A menu must not become its own pop-up.
    if (item.popup == targetHandle)
        return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(item));
    menus::NotifyMenuChanged(targetHandle);
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text) {
    ItemRef ref = FindItem(menu, position, flags);
    if (!ref.owner)
        return FALSE;
    // The replacement is built and checked in full first, so a failed call leaves the old entry as
    // it was.
    MenuItem item;
    if (!MakeItem(flags, newItem, text, &item))
        return FALSE;
    if (item.popup == ref.ownerHandle)
        return FALSE;
    MenuItem old = std::move(*ref.entry());
    *ref.entry() = std::move(item);
    // Runs after the replacement is in place. Passing its pop-up as the one to keep lets a caller
    // change only the text or flags of a pop-up entry.
    DropPopupOf(old, ref.entry()->popup);
    menus::NotifyMenuChanged(ref.ownerHandle);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, true);
}

// The pop-up survives, and destroying it becomes the caller's task.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, false);
}

}  // namespace win
