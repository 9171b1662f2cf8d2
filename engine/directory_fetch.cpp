#include "engine/directory_fetch.h"

#include <string>

#include "engine/engine_state.h"
#include "engine/listing_parser.h"
#include "engine/notifications.h"
#include "engine/private_messages.h"
#include "engine/recent_menu.h"
#include "engine/reply_header.h"
#include "engine/search_words.h"
#include "engine/socket_reply_source.h"
#include "engine/status_ids.h"
#include "engine/transfer_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "views/view_state.h"

namespace {

enum class Request { Ready, Cancelled, Unavailable };

// The selector, a TAB and '+' for a Gopher+ directory, or a TAB and the
// search words, then CR LF. Sent whole, however long.
Request BuildRequest(const GopherItem& item, std::string& request) {
    request.assign(item.selector().view());
    if (item.type == '7') {
        Engine.DialogText = item.display().view();
        const int answer = AskSearchWords();
        if (answer == -1)
            return Request::Unavailable;
        if (answer != 1)
            return Request::Cancelled;
        request += '\t';
        request += Engine.DialogText.view();
    } else if (item.gopherPlus) {
        request += "\t+";
    }
    request += "\r\n";
    return Request::Ready;
}

// A new page for the item, chained after the last page and entered in the
// Recent menu. Null when memory runs out.
DirectoryPage* CreatePage(DirectoryPage* current, const GopherItem& item) {
    auto* page = new (std::nothrow) DirectoryPage;
    if (!page)
        return nullptr;
    page->number = Engine.PageCounter++;
    page->display = item.display().view();
    page->selector = item.selector().view();
    page->host = item.host().view();
    page->port = item.port;
    if (current) {
        current->savedSelection =
            win::GetScrollPos(Shell.MainWindow, win::SB_VERT) + View.SelectedRow;
        page->parent = current;
        DirectoryPage* last = current;
        while (last->nextPage)
            last = last->nextPage;
        last->nextPage = page;
    }
    View.SelectedRow = 0;
    win::SetScrollPos(Shell.MainWindow, win::SB_VERT, 0, win::TRUE);
    AddRecentEntry(*page);
    return page;
}

// A page made without a page argument is in no chain until the caller takes
// it: one that is not returned is freed, with its number and Recent entry,
// so that the next page takes them as if this one had never been made.
void DiscardUnchainedPage(DirectoryPage* page) {
    RemoveLastRecentEntry();
    --Engine.PageCounter;
    delete page;
}

Listing ReadListing(DirectoryPage& page) {
    SocketReplySource source(Transfer.Socket);
    ReplyReader reader(source);
    ReplyHeaderKind header;
    page.gopherPlus = static_cast<std::uint16_t>(ReadReplyHeader(reader, &header));
    Listing listing =
        header == ReplyHeaderKind::Error ? ParseErrorReply(reader) : ParseListing(reader);
    if (listing.gopherPlus)
        page.gopherPlus = 1;
    page.itemCount = listing.count;
    return listing;
}

void ReplaceCurrentItems(GopherItem* items) {
    // The view's selection pointed into the old list.
    View.CurrentItem = nullptr;
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = items;
}

}  // namespace

DirectoryPage* FetchDirectory(DirectoryPage* page, GopherItem& item, int save, int reuse) {
    if (save == 1) {
        if (AddBookmark(item) == 1)
            ShowStatus(kStatusBookmarkAdded);
        ShowStatus(kStatusIdleBanner);
        return page;
    }
    View.SelectionShown = 0;
    ShowStatus(kStatusReceiving);

    std::string request;
    switch (BuildRequest(item, request)) {
        case Request::Ready:
            break;
        case Request::Cancelled:
            ShowStatus(kStatusIdleBanner);
            return page;
        case Request::Unavailable:
            return page;
    }

    DirectoryPage* target = page;
    // Without a page to read into, reusing means making one.
    if (reuse != 1 || !page) {
        target = CreatePage(page, item);
        if (!target) {
            win::MessageBox(Shell.MainWindow, "Out of Memory", "Error during receive",
                            win::MB_ICONEXCLAMATION);
            return page;
        }
    }
    if (!SendRequest(Transfer.Socket, request.data(), static_cast<int>(request.size()))) {
        if (!page)
            DiscardUnchainedPage(target);
        return page;
    }

    Listing listing = ReadListing(*target);
    if (listing.outOfMemory) {
        win::MessageBox(Shell.MainWindow, "Out of Memory", "Error during receive",
                        win::MB_ICONEXCLAMATION);
    }
    if (target->parent)
        Shell.BackAvailable = 1;
    ReplaceCurrentItems(listing.items);
    BusyCursor(kBusyCursorArrow);
    ShowStatus(kStatusIdleBanner);
    return target;
}
