/*
 * Appends a page to the Recent pop-up and moves the check mark to it. Both the new entry's
 * position and its id come from the current item count, so the pop-up itself is the only record of
 * how many pages it holds.
 */
#include "shell/recent_menu.h"

#include "platform/menus/menu_label.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

win::HMENU RecentPopup() {
    return win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
}

}  // namespace

void AddRecentEntry(const DirectoryPage& page) {
    win::HMENU menu = win::GetMenu(Shell.MainWindow);
    win::HMENU recent = RecentPopup();
    if (!recent)
        return;
    const int count = win::GetMenuItemCount(recent);
    // From the second page on there is somewhere to go back to.
    if (count > kFirstRecentPagePosition) {
        win::EnableMenuItem(menu, kRecentMenu, win::MF_BYPOSITION | win::MF_ENABLED);
        // Changing a top-level item does not repaint the menu bar by itself.
        win::DrawMenuBar(Shell.MainWindow);
    }
    // With two pages listed, the new id is kFirstGeneratedEntry + 2, and the loop below unchecks
    // the two before it.
    const auto id = kFirstGeneratedEntry + static_cast<win::UINT>(count - kFirstRecentPagePosition);
    for (win::UINT entry = kFirstGeneratedEntry; entry < id; ++entry)
        win::CheckMenuItem(recent, entry, win::MF_BYCOMMAND | win::MF_UNCHECKED);
    win::InsertMenu(recent, static_cast<win::UINT>(count), win::MF_BYPOSITION | win::MF_STRING, id,
                    win::menus::LiteralMenuText(page.display.view()).c_str());
    win::CheckMenuItem(recent, id, win::MF_BYCOMMAND | win::MF_CHECKED);
}
