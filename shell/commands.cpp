/*
 * Routes WM_COMMAND to one of three handlers. The generated entries of the Recent and Bookmarks
 * pop-ups share the same ids, so the id alone does not say what was chosen: OnCommand decides by
 * the flags in Shell that tell which pop-up was opened, and by whether the back button sent the
 * command. What is left goes to the fixed table, whose entries mostly call one function each. Save
 * As and View Item instead send the window a double click, so menu and mouse share one path.
 */
#include "shell/commands.h"

#include "dialogs/configuration_dialog.h"
#include "engine/notifications.h"
#include "engine/transaction.h"
#include "platform/clipboard/clipboard.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmark_list.h"
#include "shell/bookmarks_menu.h"
#include "shell/clipboard_copy.h"
#include "shell/gopher_plus_commands.h"
#include "shell/help_request.h"
#include "shell/history.h"
#include "shell/new_gopher.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/view_font.h"
#include "views/about_dialog.h"
#include "views/descriptor_box.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

// Id 6 is page 2. Both sides are made signed before the subtraction, so an id below
// kFirstGeneratedEntry gives a negative number, which JumpToPage ignores, and not a huge unsigned
// one.
void HistoryCommand(win::UINT id) {
    if (id == kCmdPreviousSite)
        GoBack();
    else
        JumpToPage(static_cast<std::int32_t>(id) - static_cast<std::int32_t>(kFirstGeneratedEntry));
}

void BookmarkCommand(win::UINT id) {
    switch (id) {
        case kCmdSaveBookmarks: {
            win::RECT placement;
            win::GetWindowRect(Shell.MainWindow, &placement);
            SaveSettings(kSaveBookmarksOnly, placement);
            break;
        }
        case kCmdAddBookmark:
            AddBookmarkCommand();
            break;
        case kCmdBookmarkList:
            BookmarkListCommand(Shell.MainWindow);
            break;
        default:
            OpenBookmark(static_cast<std::int32_t>(id) -
                         static_cast<std::int32_t>(kFirstGeneratedEntry));
            break;
    }
}

// A double click at the type icon's x: right of the Gopher+ marker column.
void SendDoubleClick(win::HWND hwnd, win::UINT message) {
    // MainWindowProc reads only the x of a double click, so the y can be 0. SendMessage returns
    // after the item has been handled.
    win::SendMessage(hwnd, message, 0, win::MAKELONG(static_cast<win::WORD>(View.TypeIconX), 0));
}

// The list shows a new "Differentiate gopher links" at once.
void ConfigurationCommand(win::HWND hwnd) {
    RunConfigurationDialog(hwnd);
    win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

void TableCommand(win::HWND hwnd, win::UINT id) {
    switch (id) {
        case kCmdAttributeInfo:
            AttributeInfoCommand();
            break;
        case kCmdAlternateViews:
            AlternateViewsCommand();
            break;
        case kCmdCopy:
            // The text has to last only for the call, since CopyToClipboard makes its own copy.
            if (View.CurrentItem)
                CopyToClipboard(win::CF_TEXT, hwnd, View.CurrentItem->display().c_str());
            break;
        case kCmdNewGopher:
            NewGopherCommand(hwnd);
            break;
        case kCmdAbout:
            ShowAboutDialog(hwnd);
            break;
        case kCmdExit:
            // Takes the same way out as closing the window by its frame, through OnClose.
            win::SendMessage(hwnd, win::WM_CLOSE, 0, 0);
            break;
        case kCmdSaveAs:
            SendDoubleClick(hwnd, win::WM_RBUTTONDBLCLK);
            break;
        case kCmdViewItem:
            SendDoubleClick(hwnd, win::WM_LBUTTONDBLCLK);
            break;
        case kCmdCancel:
            CancelCommand();
            break;
        case kCmdConfiguration:
            ConfigurationCommand(hwnd);
            break;
        case kCmdDescriptorBox:
            ToggleDescriptorBox(hwnd);
            break;
        case kCmdFont:
            ChooseViewFontCommand(hwnd);
            break;
        case kCmdHelpContents:
            ShowHelp(kHelpContents);
            break;
        case kCmdHelpNavigating:
            ShowHelp(kHelpNavigating);
            break;
        case kCmdHelpGopherPlus:
            ShowHelp(kHelpGopherPlus);
            break;
        case kCmdHelpWhatsNew:
            ShowHelp(kHelpWhatsNew);
            break;
        case kCmdHelpOnContext:
            ShowHelp(View.HelpContext);
            break;
        default:
            break;
    }
}

}  // namespace

// Reached from the menu and, during a transaction, straight from WM_SYSKEYDOWN. With Busy cleared,
// the next WM_SETCURSOR gets the ordinary cursor again.
void CancelCommand() {
    CancelTransfer();
    Shell.Busy = 0;
    ShowStatus(kStatusCanceled);
}

void OnCommand(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
    const auto id = static_cast<win::UINT>(wParam);
    // The back button counts as a Recent command whichever pop-up was opened last, so it is tested
    // before the Bookmarks flag.
    if (Shell.RecentMenuOpened || IsBackButtonNotification(lParam)) {
        Shell.RecentMenuOpened = 0;
        HistoryCommand(id);
    } else if (Shell.BookmarksMenuOpened) {
        // Cleared before the handler runs, so a command arriving while it is still at work is not
        // taken for a bookmark entry.
        Shell.BookmarksMenuOpened = 0;
        BookmarkCommand(id);
    } else {
        TableCommand(hwnd, id);
    }
}
