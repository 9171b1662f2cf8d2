/*
 * Keeps the Bookmarks pop-up in step with the bookmark list and carries out its commands. Opening
 * the pop-up refreshes the add entry and then either rebuilds the generated entries or only resets
 * their enabled state. A generated entry's place after the fixed ones is the bookmark's index in
 * the list, and opening a bookmark uses that same index. The busy flag that opening sets for the
 * length of a transaction also decides whether entries are grayed.
 */
#include "shell/bookmarks_menu.h"

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/transaction.h"
#include "gopher/directory_page.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/view_state.h"

namespace {

constexpr int kAddTextSize = 40;

win::UINT EnabledUnlessBusy() {
    return Shell.Busy ? win::MF_DISABLED | win::MF_GRAYED : win::MF_ENABLED;
}

void UpdateAddEntry(win::HMENU popup) {
    char text[kAddTextSize] = {};
    win::LoadString(Shell.Instance, View.CtrlDown ? kAddPageBookmarkText : kAddBookmarkText, text,
                    sizeof text);
    // Ctrl enables the entry even without a selection or during a transfer, because it then adds
    // the current page instead.
    if ((View.SelectionShown && !Shell.Busy) || View.CtrlDown) {
        win::EnableMenuItem(popup, kCmdAddBookmark, win::MF_BYCOMMAND | win::MF_ENABLED);
        win::ModifyMenu(popup, kCmdAddBookmark, win::MF_BYCOMMAND | win::MF_STRING, kCmdAddBookmark,
                        text);
    } else {
        win::EnableMenuItem(popup, kCmdAddBookmark,
                            win::MF_BYCOMMAND | win::MF_DISABLED | win::MF_GRAYED);
    }
}

// Index 0 is the node behind the head, which holds no bookmark itself. An index past the end gives
// null, but a negative one would give the first bookmark, so callers rule that out.
GopherItem* NthBookmark(std::int32_t k) {
    GopherItem* bookmark = Shell.BookmarkList ? Shell.BookmarkList->next : nullptr;
    for (std::int32_t step = 0; bookmark && step < k; ++step)
        bookmark = bookmark->next;
    return bookmark;
}

int AddCurrentPage() {
    if (!Engine.CurrentPage)
        return 0;
    GopherItem* item = NewItemForPage(*Engine.CurrentPage);
    if (!item)
        return 0;
    const int added = AddBookmark(*item);
    // AddBookmark links a copy of its own, so the temporary item is freed here whether or not
    // adding succeeded.
    delete item;
    return added;
}

// The selection's item is only trusted while the selection is live: once a
// new listing has replaced the list it points into, it is gone.
int AddSelectedEntry() {
    if (!View.SelectionShown || !View.CurrentItem)
        return 0;
    return AddBookmark(*View.CurrentItem);
}

}  // namespace

void InitBookmarksMenu(win::HMENU popup) {
    UpdateAddEntry(popup);
    const int count = win::GetMenuItemCount(popup);
    // With 5 entries, 3 of them fixed, and 3 bookmarks, 2 is less than 3 and the entries are
    // rebuilt.
    if (count - kFirstBookmarkPosition < Shell.BookmarkCount) {
        RebuildBookmarkEntries(popup, EnabledUnlessBusy());
        return;
    }
    // Entries grayed during a transfer would otherwise stay grayed until
    // the next bookmark is added.
    for (int position = kFirstBookmarkPosition; position < count; ++position)
        win::EnableMenuItem(popup, static_cast<win::UINT>(position),
                            win::MF_BYPOSITION | EnabledUnlessBusy());
}

void RebuildBookmarkEntries(win::HMENU popup, win::UINT state) {
    // Deletes at the same position each time, as later entries move up; n only counts how many are
    // left.
    for (int n = win::GetMenuItemCount(popup); n > kFirstBookmarkPosition; --n)
        win::DeleteMenu(popup, kFirstBookmarkPosition, win::MF_BYPOSITION);
    std::int32_t k = 0;
    for (GopherItem* bookmark = NthBookmark(0); bookmark; bookmark = bookmark->next, ++k) {
        const auto position = static_cast<win::UINT>(k + kFirstBookmarkPosition);
        // The third bookmark has k = 2, so it goes to position 5 with id 6.
        const auto id = static_cast<win::UINT>(k) + kFirstGeneratedEntry;
        win::InsertMenu(popup, position, win::MF_BYPOSITION | win::MF_STRING, id,
                        win::menus::LiteralMenuText(bookmark->display().view()).c_str());
        win::EnableMenuItem(popup, position, win::MF_BYPOSITION | state);
    }
}

void AddBookmarkCommand() {
    const int added = View.CtrlDown ? AddCurrentPage() : AddSelectedEntry();
    if (added)
        ShowStatus(kStatusBookmarkAdded);
}

void OpenBookmark(std::int32_t k) {
    if (RefusedDuringTransfer())
        return;
    const GopherItem* bookmark = k >= 0 ? NthBookmark(k) : nullptr;
    if (!bookmark)
        return;
    Shell.Busy = 1;
    // Zero means the sockets started. After any other result the flag stays clear, so the next
    // opening tries again.
    if (!Shell.WinsockStarted && StartSockets() == 0)
        Shell.WinsockStarted = 1;
    // Cleared before the transaction, since a new listing may replace the list the selected item
    // belongs to.
    View.SelectionShown = 0;
    RunTransactionOnCopy(*bookmark);
    // Only while no first page is recorded; if the transaction leaves no current page, it stays
    // unset for a later opening.
    if (!Engine.FirstPage) {
        Shell.PageShown = Engine.CurrentPage ? 1 : 0;
        Engine.FirstPage = Engine.CurrentPage;
    }
    win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
    Shell.Busy = 0;
}
