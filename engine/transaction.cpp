#include "engine/transaction.h"

#include <cstring>

#include "engine/directory_fetch.h"
#include "engine/document_retrieval.h"
#include "engine/follow_web_link.h"
#include "engine/notifications.h"
#include "engine/status_ids.h"
#include "engine/transfer_state.h"
#include "platform/sockets/winsock.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"

namespace {

// The first address of the host, in network order; false when it has none.
bool ResolveHost(const GopherItem& item, win::in_addr* address) {
    win::hostent* entry = win::gethostbyname(item.host().c_str());
    if (!entry || !entry->h_addr_list || !entry->h_addr_list[0])
        return false;
    std::memcpy(&address->s_addr, entry->h_addr_list[0], sizeof address->s_addr);
    return true;
}

bool Connect(win::SOCKET socket, win::in_addr address, std::int16_t port) {
    win::sockaddr_in target{};
    target.sin_family = win::AF_INET;
    target.sin_port = win::htons(static_cast<win::u_short>(port));
    target.sin_addr = address;
    return win::connect(socket, reinterpret_cast<const win::sockaddr*>(&target), sizeof target) ==
           0;
}

DirectoryPage* OpenItem(DirectoryPage* page, GopherItem& item, std::int16_t save,
                        std::int16_t reuse) {
    switch (item.type) {
        case '1':
        case '7':
            return FetchDirectory(page, item, save, reuse);
        case '0':
        case '4':
        case '6':
        case 'M':
        case 'h':
            RetrieveText(item, save);
            return page;
        case '5':
        case '9':
        case ';':
        case 'I':
        case 'g':
        case 's':
            RetrieveBinary(item, save);
            return page;
        case '8':
        case 'T':
            HandOffToTerminal(item, save);
            return page;
        default:
            // Phone books are handled by their own path once it exists.
            ShowStatus(kStatusNotImplemented);
            return page;
    }
}

DirectoryPage* Exchange(DirectoryPage* page, GopherItem& item, std::int16_t mode, std::int16_t save,
                        std::int16_t reuse) {
    if (mode == 0)
        return OpenItem(page, item, save, reuse);
    // Gopher+ attribute requests get their own path; any other mode only
    // connects and closes.
    if (mode >= 1 && mode <= 5)
        ShowStatus(kStatusNotImplemented);
    return page;
}

bool OpenSocket() {
    Transfer.Socket = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    return Transfer.Socket != win::INVALID_SOCKET;
}

void RepaintDescriptorBox() {
    if (Shell.DescriptorBox)
        win::InvalidateRect(Shell.DescriptorBox, nullptr, win::TRUE);
}

}  // namespace

int StartSockets() {
    win::WSADATA data;
    return win::WSAStartup(0x0101, &data);
}

void StopSockets() {
    win::WSACleanup();
}

DirectoryPage* GopherTransaction(DirectoryPage* page, GopherItem* item, std::int16_t mode,
                                 std::int16_t save, std::int16_t reuse) {
    if (item->type == 'i') {
        ShowStatus(kStatusNoData);
        return page;
    }
    if (FollowWebLink(*item, save) == WebLinkOutcome::Done)
        return page;
    Transfer.Active = true;
    Transfer.Cancelled = false;
    ShowStatus(kStatusResolving);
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
        // A telnet session is the terminal program's own connection.
        if (item->type != '8' && !Connect(Transfer.Socket, address, item->port)) {
            ShowStatus(kStatusCannotConnect);
        } else {
            result = Exchange(page, *item, mode, save, reuse);
        }
        win::closesocket(Transfer.Socket);
        Transfer.Socket = win::INVALID_SOCKET;
    }
    Transfer.Active = false;
    Transfer.Cancelled = false;
    RepaintDescriptorBox();
    return result;
}

int CancelTransfer() {
    win::WSACancelBlockingCall();
    const int dontLinger = 1;
    win::setsockopt(Transfer.Socket, win::SOL_SOCKET, win::SO_DONTLINGER,
                    reinterpret_cast<const char*>(&dontLinger), sizeof dontLinger);
    win::closesocket(Transfer.Socket);
    ShowStatus(kStatusCanceled);
    Transfer.Cancelled = Transfer.Active;
    return 1;
}
