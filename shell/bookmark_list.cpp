#include "shell/bookmark_list.h"

#include "dialogs/bookmarks_dialog.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/bookmarks_menu.h"
#include "shell/settings.h"
#include "shell/transactions.h"

// The confirmed copy replaces the bookmarks before the menu is rebuilt and
// the file written from them; "&Go To" then opens its bookmark as the
// Bookmarks pop-up does.
void BookmarkListCommand(win::HWND mainWindow) {
    const BookmarksDialogOutcome outcome =
        RunBookmarksDialog(mainWindow, Shell.BookmarkList, RefusedDuringTransfer);
    if (!outcome.confirmed.head)
        return;
    ReplaceBookmarks(outcome.confirmed.head, outcome.confirmed.count);
    RebuildBookmarkEntries(win::GetSubMenu(win::GetMenu(mainWindow), kBookmarksMenu),
                           win::MF_ENABLED);
    SaveSettings(kSaveBookmarksOnly, win::RECT{});
    if (outcome.open >= 0)
        OpenBookmark(outcome.open);
}
