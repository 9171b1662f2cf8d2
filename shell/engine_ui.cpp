/*
 * Carries the engine's requests to the windows, views and settings of the shell. The status bar
 * and the cursor are reached by messages, the dialogs are opened over the main window, and listing
 * events update View, the scroll bar and the Recent menu. The object holds no data of its own: its
 * state is in Shell, View and Settings, which the command handlers use as well.
 */
#include "shell/engine_ui.h"

#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/recent_menu.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "views/cso_lookup_dialog.h"
#include "views/cso_query_dialog.h"
#include "views/item_cursor.h"
#include "views/search_dialog.h"
#include "views/telnet_dialog.h"
#include "views/view_state.h"

namespace {

class ShellUi final : public EngineUi {
  public:
    void showStatus(win::WORD id, win::DWORD byteCount) override {
        win::SendMessage(Shell.StatusBarWindow, SBM_SETSTATUS, id,
                         static_cast<win::LPARAM>(byteCount));
    }

    void stepBusyCursor(win::WORD code) override {
        // The marker sits where Windows puts the hit code and the engine's code in the high word;
        // OnSetCursor takes them apart again.
        win::SendMessage(Shell.MainWindow, win::WM_SETCURSOR, win::HandleToWParam(Shell.MainWindow),
                         win::MAKELONG(kBusyCursorMarker, code));
    }

    void endBusy() override { Shell.Busy = 0; }

    win::HWND ownerWindow() override { return Shell.MainWindow; }

    int askSearchWords() override { return ShowSearchDialog(Shell.MainWindow); }

    int askCsoQuery(std::string* queryLine) override {
        return ShowCsoQueryDialog(Shell.MainWindow, queryLine);
    }

    int askCsoLookup(CsoField* head, std::string* queryLine) override {
        return ShowCsoLookupDialog(Shell.MainWindow, head, queryLine);
    }

    int showTelnetNotice() override { return ShowTelnetNotice(Shell.MainWindow); }

    int addBookmark(const GopherItem& item) override { return AddBookmark(item); }

    std::int32_t selectionOnDisplay() override {
        // The scroll position is the index of the top row and SelectedRow counts from there:
        // position 10 with row 3 is item 13.
        return win::GetScrollPos(Shell.MainWindow, win::SB_VERT) + View.SelectedRow;
    }

    // Clears the flag and returns its old value, which listingDiscarded can put back when the old
    // list stays.
    int listingStarted() override {
        const int shown = View.SelectionShown;
        View.SelectionShown = 0;
        return shown;
    }

    void listingDiscarded(int selectionShown) override { View.SelectionShown = selectionShown; }

    void pageCreated(const DirectoryPage& page) override {
        // Row and scroll position go to 0 together, since selectionOnDisplay adds them.
        View.SelectedRow = 0;
        win::SetScrollPos(Shell.MainWindow, win::SB_VERT, 0, win::TRUE);
        AddRecentEntry(page);
    }

    // The selection pointed into the old list.
    void listingReplaced(const Listing& listing) override {
        View.CurrentItem = nullptr;
        views::AdoptList(listing.items, listing.count, listing.last);
    }

    void pageShown(const DirectoryPage& page) override {
        // Only ever switches Back on; GoBack and JumpToPage switch it off on reaching a page
        // without a parent.
        if (page.parent)
            Shell.BackAvailable = 1;
    }

    // The descriptor box shows the item the transaction may have changed.
    void transactionFinished() override {
        // The test matters: InvalidateRect with a null window would redraw every window on the
        // screen.
        if (Shell.DescriptorBox)
            win::InvalidateRect(Shell.DescriptorBox, nullptr, win::TRUE);
    }

    std::string downloadDirectory() override { return std::string(Settings.Directory.view()); }

    // The list stays the property of Settings; the engine gets a read-only view of it.
    const Association* associations() override { return Settings.Associations; }
};

}  // namespace

EngineUi& ShellEngineUi() {
    static ShellUi ui;
    return ui;
}
