/*
 * Maps SOCKET values to their entries and owns the descriptors in them from AddSocket to
 * RemoveSocket. Lookups that fail set the error, so callers need only return.
 */
#include "platform/sockets/socket_table.h"

#include "platform/base/handle_table.h"
#include "platform/sockets/posix_socket.h"

namespace win::sockets {
namespace {

IntegerHandleTable<SocketEntry, SOCKET>& Sockets() {
    static IntegerHandleTable<SocketEntry, SOCKET> table;
    return table;
}

}  // namespace

SOCKET AddSocket(int fd) {
    auto entry = std::make_unique<SocketEntry>();
    entry->fd = fd;
    const SOCKET s = Sockets().add(std::move(entry));
    // The table's 0 stands for no handle, which callers expect as INVALID_SOCKET.
    return s == 0 ? INVALID_SOCKET : s;
}

SocketEntry* FindSocket(SOCKET s) {
    SocketEntry* entry = Sockets().find(s);
    if (!entry)
        WSASetLastError(WSAENOTSOCK);
    return entry;
}

void RemoveSocket(SOCKET s) {
    SocketEntry* entry = FindSocket(s);
    if (!entry)
        return;
    // SocketEntry does not close its descriptor itself, so this must come before the entry is
    // dropped.
    CloseDescriptor(entry->fd);
    Sockets().remove(s);
}

void CloseAllSockets() {
    for (SOCKET s : Sockets().handles())
        RemoveSocket(s);
}

}  // namespace win::sockets
