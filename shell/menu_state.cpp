/*
 * Works out which entries of a pop-up are usable at the moment it opens, from the busy flag, the
 * selection and the current page. InitMenuPopup selects the menu by its position in the bar.
 * Nothing is cached, so code that changes this state need not update these entries itself.
 */
#include "shell/menu_state.h"

#include "engine/engine_state.h"
#include "platform/menus/menus.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks_menu.h"
#include "shell/shell_state.h"
#include "views/view_state.h"

namespace {

constexpr win::UINT kGrayed = win::MF_DISABLED | win::MF_GRAYED;

win::UINT EnabledWhen(bool condition) {
    return condition ? win::MF_ENABLED : kGrayed;
}

void Set(win::HMENU popup, win::UINT command, win::UINT state) {
    win::EnableMenuItem(popup, command, win::MF_BYCOMMAND | state);
}

void InitFileMenu(win::HMENU popup, win::UINT unlessBusy) {
    Set(popup, kCmdNewGopher, unlessBusy);
    const bool itemCommands = View.SelectionShown && !Shell.Busy;
    const win::UINT itemState = EnabledWhen(itemCommands);
    Set(popup, kCmdViewItem, itemState);
    Set(popup, kCmdSaveAs, itemState);
    Set(popup, kCmdAttributeInfo, itemState);
    // Gopher+ is judged here by the page, not by the selected entry, and a null page counts as
    // plain.
    const bool gopherPlusPage = Engine.CurrentPage && Engine.CurrentPage->gopherPlus;
    Set(popup, kCmdAlternateViews, EnabledWhen(itemCommands && gopherPlusPage));
}

void InitEditMenu(win::HMENU popup) {
    Set(popup, kCmdCopy, EnabledWhen(View.SelectionShown && !Shell.Busy));
    Set(popup, kCmdCut, kGrayed);
    Set(popup, kCmdPaste, kGrayed);
}

}  // namespace

void InitMenuPopup(win::HMENU popup, int position) {
    // Both flags are cleared for every pop-up, so at most one is set afterwards. Generated
    // Bookmarks and Recent entries share ids, and the flags tell them apart.
    Shell.BookmarksMenuOpened = 0;
    Shell.RecentMenuOpened = 0;
    const win::UINT unlessBusy = EnabledWhen(!Shell.Busy);
    switch (position) {
        case kFileMenu:
            InitFileMenu(popup, unlessBusy);
            break;
        case kEditMenu:
            InitEditMenu(popup);
            break;
        case kBookmarksMenu:
            Shell.BookmarksMenuOpened = 1;
            InitBookmarksMenu(popup);
            break;
        case kRecentMenu:
            Shell.RecentMenuOpened = 1;
            Set(popup, kCmdPreviousSite, unlessBusy);
            break;
        default:
            break;
    }
}
