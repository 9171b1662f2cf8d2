/*
 * Runs one request from the checks that need no connection to the closing of its socket.
 * GopherTransaction turns away what cannot be sent, asks the user for any input, and then lets
 * RunTransaction resolve, connect and pass control by mode and item type. The page pointer travels
 * through all of it and comes back unchanged unless a directory fetch supplies another. The socket
 * and the active and cancelled flags live in Engine, because CancelTransfer has to reach them
 * while a transaction is still blocking. StartSockets must have succeeded before any of this.
 */
#include "engine/transaction.h"

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/directory_fetch.h"
#include "engine/document_retrieval.h"
#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "engine/follow_web_link.h"
#include "engine/gopher_plus_request.h"
#include "engine/notifications.h"
#include "engine/phone_book.h"
#include "engine/user_request.h"
#include "gopher/item_types.h"
#include "gopher/request_lines.h"
#include "platform/sockets/winsock.h"
#include "resources/resource_ids.h"

// This file stores INVALID_SOCKET in Engine.Socket, so the build stops if the engine state's own
// socket type or empty value ever differs from Winsock's.
static_assert(std::is_same_v<decltype(EngineState::Socket), win::SOCKET> &&
              kNoSocket == win::INVALID_SOCKET);

namespace {

// The first address of the host, in network order; false when it has none.
bool ResolveHost(const GopherItem& item, win::in_addr* address) {
    win::hostent* entry = win::gethostbyname(item.host().c_str());
    if (!entry || !entry->h_addr_list || !entry->h_addr_list[0])
        return false;
    // The host entry belongs to Winsock and a later call may overwrite it, so the address is
    // copied out at once.
    std::memcpy(&address->s_addr, entry->h_addr_list[0], sizeof address->s_addr);
    return true;
}

bool Connect(win::SOCKET socket, win::in_addr address, std::int16_t port) {
    win::sockaddr_in target{};
    target.sin_family = win::AF_INET;
    // The port is held as a signed 16-bit number, so 40000 is stored as -25536; the cast brings
    // back 40000 before the bytes are put in network order.
    target.sin_port = win::htons(static_cast<win::u_short>(port));
    target.sin_addr = address;
    return win::connect(socket, reinterpret_cast<const win::sockaddr*>(&target), sizeof target) ==
           0;
}

// Keeping a menu keeps it as a bookmark; nothing is fetched.
void BookmarkMenu(const GopherItem& item) {
    if (CurrentEngineUi().addBookmark(item) == 1)
        ShowStatus(kStatusBookmarkAdded);
    ShowStatus(kStatusIdleBanner);
}

// Only memory running out keeps a bookmark from being added.
void BookmarkSession(const GopherItem& item) {
    ShowStatus(CurrentEngineUi().addBookmark(item) == 1 ? kStatusBookmarkAdded : kStatusIdleBanner);
}

DirectoryPage* OpenItem(DirectoryPage* page, GopherItem& item, SaveMode save, ReuseMode reuse,
                        const UserRequest& request) {
    switch (HowItemOpens(item.type)) {
        case ItemOpening::Directory:
        case ItemOpening::Search:
            if (save == SaveMode::Keep) {
                BookmarkMenu(item);
                return page;
            }
            // Of all the cases, this one alone can return a page other than the one passed in.
            return FetchDirectory(page, item, reuse, request);
        case ItemOpening::Text:
            RetrieveText(item, save);
            return page;
        case ItemOpening::Binary:
            RetrieveBinary(item, save);
            return page;
        case ItemOpening::Terminal:
            CurrentEngineUi().endBusy();
            if (save == SaveMode::Keep)
                BookmarkSession(item);
            else
                HandOffToTerminal(item);
            return page;
        case ItemOpening::PhoneBook:
            if (save == SaveMode::Keep)
                BookmarkSession(item);
            else
                QueryPhoneBook(item, request);
            return page;
        case ItemOpening::NoData:
        case ItemOpening::NotImplemented:
            ShowStatus(kStatusNotImplemented);
            return page;
    }
    return page;
}

DirectoryPage* Exchange(DirectoryPage* page, GopherItem& item, TransactionMode mode, SaveMode save,
                        ReuseMode reuse, const UserRequest& request) {
    switch (mode) {
        case TransactionMode::Open:
            return OpenItem(page, item, save, reuse, request);
        case TransactionMode::Attributes:
        case TransactionMode::Views:
            // The mode is not passed on, so both modes run the same exchange here.
            RequestAttributes(item);
            return page;
        case TransactionMode::ConnectOnly:
            return page;
    }
    // All four modes return above; this covers a value cast from outside the enumeration.
    return page;
}

bool OpenSocket() {
    Engine.Socket = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    return Engine.Socket != win::INVALID_SOCKET;
}

DirectoryPage* RunTransaction(DirectoryPage* page, GopherItem* item, TransactionMode mode,
                              SaveMode save, ReuseMode reuse, const UserRequest& request) {
    Engine.TransferActive = true;
    // Cleared before the first status, since ShowStatus shows nothing while the flag is set.
    Engine.TransferCancelled = false;
    ShowStatus(kStatusResolving);
    // One trailing dot is dropped, so "example.org." is looked up as "example.org". The change is
    // made in the caller's item and stays there after the transaction.
    if (item->host().back() == '.') {
        item->setHost(item->host().view().substr(0, item->host().size() - 1u));
    }

    DirectoryPage* result = page;
    win::in_addr address{};
    if (!ResolveHost(*item, &address)) {
        ShowStatus(kStatusHostNotFound);
    } else if (!OpenSocket()) {
        ShowStatus(kStatusNoSocket);
    } else {
        ShowStatus(kStatusConnecting);
        // For a type that does not connect first, the test stops before Connect, and the exchange
        // runs with a socket that is open but unconnected.
        if (ConnectsBeforeOpening(item->type) && !Connect(Engine.Socket, address, item->port)) {
            ShowStatus(kStatusCannotConnect);
        } else {
            result = Exchange(page, *item, mode, save, reuse, request);
        }
        win::closesocket(Engine.Socket);
        // Once closed, the handle's number may be given to another socket, so it must not stay
        // where CancelTransfer would find it.
        Engine.Socket = win::INVALID_SOCKET;
    }
    Engine.TransferActive = false;
    // Reset before the UI is told, so that statuses shown from transactionFinished onwards are no
    // longer suppressed.
    Engine.TransferCancelled = false;
    CurrentEngineUi().transactionFinished();
    return result;
}

}  // namespace

DirectoryPage* GopherTransaction(DirectoryPage* page, GopherItem* item, TransactionMode mode,
                                 SaveMode save, ReuseMode reuse) {
    if (HowItemOpens(item->type) == ItemOpening::NoData) {
        ShowStatus(kStatusNoData);
        return page;
    }
    // Only opening follows a web link; the other modes go on with the item as an ordinary one.
    if (mode == TransactionMode::Open && FollowWebLink(*item, save) == WebLinkOutcome::Done)
        return page;
    // Neither reaches the wire with a line break: the server would read a
    // second request in it. A web link above goes to a browser, not here.
    if (HoldsLineBreak(item->host().view()) || HoldsLineBreak(item->selector().view())) {
        ShowStatus(kStatusLineBreakRefused);
        return page;
    }
    // Nothing means the user cancelled. No socket exists yet, so there is nothing to undo, and the
    // idle banner is already up.
    const std::optional<UserRequest> request = AskBeforeConnecting(page, *item, mode, save, reuse);
    if (!request)
        return page;
    return RunTransaction(page, item, mode, save, reuse, *request);
}

int StartSockets() {
    win::WSADATA data;
    // The error code is the return value itself; WSAGetLastError cannot be relied on when startup
    // fails.
    return win::WSAStartup(0x0101, &data);
}

void StopSockets() {
    win::WSACleanup();
}

// Runs while RunTransaction is still on the stack, inside a blocking call. It only makes that call
// fail; the transaction then unwinds by itself and resets the flags.
int CancelTransfer() {
    win::WSACancelBlockingCall();
    const int dontLinger = 1;
    win::setsockopt(Engine.Socket, win::SOL_SOCKET, win::SO_DONTLINGER,
                    reinterpret_cast<const char*>(&dontLinger), sizeof dontLinger);
    win::closesocket(Engine.Socket);
    // Must come before the flag is set, or ShowStatus would suppress this text as well.
    ShowStatus(kStatusCanceled);
    // Copies the active flag rather than setting true: a cancel with no transaction running would
    // otherwise silence every status until the next one starts.
    Engine.TransferCancelled = Engine.TransferActive;
    return 1;
}
