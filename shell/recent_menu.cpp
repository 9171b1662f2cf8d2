#include "shell/recent_menu.h"

#include "platform/menus/menu_label.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"

namespace {

// "Previous Site" and the separator come before the page entries.
constexpr int kFixedEntries = 2;

win::HMENU RecentPopup() {
    return win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenuPosition);
}

}  // namespace

void AddRecentEntry(const DirectoryPage& page) {
    win::HMENU menu = win::GetMenu(Shell.MainWindow);
    win::HMENU recent = RecentPopup();
    if (!recent)
        return;
    const int count = win::GetMenuItemCount(recent);
    // From the second page on there is somewhere to go back to.
    if (count > kFixedEntries) {
        win::EnableMenuItem(menu, kRecentMenuPosition, win::MF_BYPOSITION | win::MF_ENABLED);
        win::DrawMenuBar(Shell.MainWindow);
    }
    for (int id = 2; id <= count + 1; ++id) {
        win::CheckMenuItem(recent, static_cast<win::UINT>(id),
                           win::MF_BYCOMMAND | win::MF_UNCHECKED);
    }
    const auto id = static_cast<win::UINT>(count + 2);
    win::InsertMenu(recent, static_cast<win::UINT>(count), win::MF_BYPOSITION | win::MF_STRING, id,
                    win::menus::LiteralMenuText(page.display.view()).c_str());
    win::CheckMenuItem(recent, id, win::MF_BYCOMMAND | win::MF_CHECKED);
}
