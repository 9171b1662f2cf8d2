#include "shell/history.h"

#include "engine/engine_state.h"
#include "gopher/directory_page.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/recent_menu.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

// Page entries follow "Previous Site" and a separator.
constexpr int kFirstPageEntry = 2;

void SetPageCheck(const DirectoryPage& page, win::UINT check) {
    win::HMENU recent = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
    win::CheckMenuItem(recent, static_cast<win::UINT>(page.number + kFirstPageEntry),
                       win::MF_BYPOSITION | check);
}

DirectoryPage* NthPage(std::int32_t k) {
    DirectoryPage* page = Engine.FirstPage;
    for (std::int32_t step = 0; page && step < k; ++step)
        page = page->nextPage;
    return page;
}

// The listing replaced the items the selection pointed into: the restored
// frame must also give the commands the item it surrounds.
GopherItem* ItemAt(std::int32_t index) {
    GopherItem* item = Engine.CurrentItems;
    for (std::int32_t i = 0; item && item->next && i < index; ++i)
        item = item->next;
    return item;
}

// A revisit that brought no listing back leaves the list of the page it
// came from; the history goes back there too, so that title and list agree.
void Revisit(DirectoryPage* from, int fromBackAvailable) {
    DirectoryPage* page = Engine.CurrentPage;
    SetPageCheck(*page, win::MF_CHECKED);
    GopherItem* item = NewItemForPage(*page);
    const GopherItem* itemsBefore = Engine.CurrentItems;
    if (item) {
        // Busy like any fetch, so an open or save meanwhile is refused (21).
        Shell.Busy = 1;
        RunTransaction(item, TransactionMode::Open, SaveMode::View, ReuseMode::SamePage);
        Shell.Busy = 0;
    }
    View.SelectedRow = 0;
    delete item;
    if (!item || Engine.CurrentItems == itemsBefore) {
        SetPageCheck(*page, win::MF_UNCHECKED);
        Engine.CurrentPage = from;
        Shell.BackAvailable = fromBackAvailable;
        if (from)
            SetPageCheck(*from, win::MF_CHECKED);
        win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
        return;
    }
    win::SetScrollPos(Shell.MainWindow, win::SB_VERT, 0, win::FALSE);
    if (View.PageRows < page->itemCount)
        win::ShowScrollBar(Shell.MainWindow, win::SB_VERT, win::TRUE);
    View.SelectedRow = SetSelection(page->savedSelection, 1, -1);
    View.CurrentItem = ItemAt(win::GetScrollPos(Shell.MainWindow, win::SB_VERT) + View.SelectedRow);
    win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
}

}  // namespace

void GoBack() {
    DirectoryPage* from = Engine.CurrentPage;
    if (!from || !from->parent || RefusedDuringTransfer())
        return;
    const int fromBackAvailable = Shell.BackAvailable;
    SetPageCheck(*from, win::MF_UNCHECKED);
    Engine.CurrentPage = from->parent;
    if (!Engine.CurrentPage->parent)
        Shell.BackAvailable = 0;
    Revisit(from, fromBackAvailable);
}

void JumpToPage(std::int32_t k) {
    DirectoryPage* target = k >= 0 ? NthPage(k) : nullptr;
    if (!target || RefusedDuringTransfer())
        return;
    DirectoryPage* from = Engine.CurrentPage;
    const int fromBackAvailable = Shell.BackAvailable;
    if (from)
        SetPageCheck(*from, win::MF_UNCHECKED);
    Engine.CurrentPage = target;
    View.SelectionShown = 0;
    if (!target->parent)
        Shell.BackAvailable = 0;
    Revisit(from, fromBackAvailable);
}

void ReleaseHistory() {
    ReleasePageChain(Engine.FirstPage);
    Engine.FirstPage = nullptr;
    Engine.CurrentPage = nullptr;
}
