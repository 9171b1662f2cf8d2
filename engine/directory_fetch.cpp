#include "engine/directory_fetch.h"

#include <string>

#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "engine/item_request.h"
#include "engine/notifications.h"
#include "engine/socket_reply_source.h"
#include "gopher/item_types.h"
#include "gopher/listing_parser.h"
#include "gopher/reply_header.h"
#include "gopher/request_lines.h"
#include "platform/dialogs/dialogs.h"
#include "resources/resource_ids.h"

namespace {

// The selector, then a TAB and the search words, a chosen view's suffix,
// or a TAB and '+' for a Gopher+ directory, then CR LF. Sent whole, however
// long.
std::string BuildRequest(const GopherItem& item, const UserRequest& request) {
    if (request.kind == UserRequest::Kind::SearchWords)
        return SearchRequestLine(item.selector().view(), request.text);
    if (ViewRequested())
        return ItemRequestLine(item);
    std::string line(item.selector().view());
    if (item.gopherPlus)
        line += "\t+";
    return line + "\r\n";
}

// A new page for the item, chained after the last page and entered in the
// Recent menu. Null when memory runs out.
DirectoryPage* CreatePage(DirectoryPage* current, const GopherItem& item,
                          const UserRequest& request, std::int32_t savedSelection) {
    auto* page = new (std::nothrow) DirectoryPage;
    if (!page)
        return nullptr;
    page->number = Engine.PageCounter++;
    page->display = item.display().view();
    page->selector = item.selector().view();
    page->host = item.host().view();
    page->port = item.port;
    if (request.kind == UserRequest::Kind::SearchWords)
        page->searchWords = request.text;
    if (current) {
        current->savedSelection = savedSelection;
        page->parent = current;
        DirectoryPage* last = current;
        while (last->nextPage)
            last = last->nextPage;
        last->nextPage = page;
    }
    CurrentEngineUi().pageCreated(*page);
    return page;
}

struct Reply {
    Listing listing;
    std::uint16_t gopherPlus = 0;
    win::DWORD bytes = 0;
    // The connection broke off before the server ended the reply.
    bool incomplete = false;
};

Reply ReadReply() {
    SocketReply socket(Engine.Socket);
    ReplyReader& reader = socket.reader;
    ReplyHeaderKind header;
    Reply reply;
    reply.gopherPlus = static_cast<std::uint16_t>(ReadReplyHeader(reader, &header));
    reply.listing =
        header == ReplyHeaderKind::Error ? ParseErrorReply(reader) : ParseListing(reader);
    if (reply.listing.gopherPlus)
        reply.gopherPlus = 1;
    reply.bytes = socket.source.received();
    reply.incomplete = socket.source.failed();
    return reply;
}

void ReportOutOfMemory() {
    win::MessageBox(CurrentEngineUi().ownerWindow(), "Out of Memory", "Error during receive",
                    win::MB_ICONEXCLAMATION);
}

void ReplaceCurrentItems(const Listing& listing) {
    CurrentEngineUi().listingReplaced(listing);
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = listing.items;
}

// The listing becomes the current items, on a new page unless it fills the
// page it was asked for again.
DirectoryPage* TakeListing(DirectoryPage* page, const GopherItem& item, ReuseMode reuse,
                           const UserRequest& request, std::int32_t selection, Reply& reply) {
    DirectoryPage* target = page;
    // Without a page to read into, reusing means making one.
    if (reuse == ReuseMode::NewPage || !page) {
        target = CreatePage(page, item, request, selection);
        if (!target) {
            ReleaseItemList(reply.listing.items);
            ReportOutOfMemory();
            return page;
        }
    }
    target->gopherPlus = reply.gopherPlus;
    target->itemCount = reply.listing.count;
    if (reply.listing.outOfMemory)
        ReportOutOfMemory();
    ReplaceCurrentItems(reply.listing);
    CurrentEngineUi().pageShown(*target);
    BusyCursor(kBusyCursorArrow);
    // What arrived stays on display, said to be partial.
    if (reply.incomplete)
        ShowStatus(kStatusDataIncomplete, reply.bytes);
    else
        ShowStatus(kStatusIdleBanner);
    return target;
}

}  // namespace

DirectoryPage* FetchDirectory(DirectoryPage* page, GopherItem& item, ReuseMode reuse,
                              const UserRequest& request) {
    const int selectionShown = CurrentEngineUi().listingStarted();
    ShowStatus(kStatusReceiving);

    const std::string line = BuildRequest(item, request);
    const std::int32_t selection = page ? CurrentEngineUi().selectionOnDisplay() : 0;
    if (!SendRequest(Engine.Socket, line.data(), static_cast<int>(line.size()))) {
        // A later page stays in the history, empty, to be fetched again from
        // there; a first page has no history to stay in.
        if (page && reuse == ReuseMode::NewPage && !CreatePage(page, item, request, selection))
            ReportOutOfMemory();
        return page;
    }

    Reply reply = ReadReply();
    // Cancelled before the server said anything: as if never asked.
    if (Engine.TransferCancelled && reply.bytes == 0) {
        ReleaseItemList(reply.listing.items);
        CurrentEngineUi().listingDiscarded(selectionShown);
        BusyCursor(kBusyCursorArrow);
        return page;
    }
    return TakeListing(page, item, reuse, request, selection, reply);
}
