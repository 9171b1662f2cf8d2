#include "platform/sockets/socket_table.h"

#include <deque>

#include "platform/sockets/posix_socket.h"

namespace win::sockets {
namespace {

// Slot 0 is never used, so no socket has the value 0.
constexpr std::size_t kMaxSlots = 0xFFFF;

std::deque<SocketEntry> table(1);

SOCKET MakeValue(std::size_t slot, WORD generation) {
    return static_cast<SOCKET>(slot) | (static_cast<SOCKET>(generation) << 16);
}

}  // namespace

SOCKET AddSocket(int fd) {
    std::size_t slot = 1;
    while (slot < table.size() && table[slot].open)
        ++slot;
    if (slot == table.size()) {
        if (slot >= kMaxSlots)
            return INVALID_SOCKET;
        table.emplace_back();
    }
    SocketEntry& entry = table[slot];
    entry.fd = fd;
    entry.open = true;
    entry.readBegin = entry.readEnd = 0;
    // Generation 0xFFFF with slot 0xFFFF would make INVALID_SOCKET.
    if (entry.generation == 0xFFFE)
        entry.generation = 0;
    return MakeValue(slot, ++entry.generation);
}

SocketEntry* FindSocket(SOCKET s) {
    const std::size_t slot = s & 0xFFFF;
    if (slot == 0 || slot >= table.size() || !table[slot].open ||
        table[slot].generation != static_cast<WORD>(s >> 16)) {
        WSASetLastError(WSAENOTSOCK);
        return nullptr;
    }
    return &table[slot];
}

void RemoveSocket(SOCKET s) {
    SocketEntry* entry = FindSocket(s);
    if (!entry)
        return;
    CloseDescriptor(entry->fd);
    entry->fd = -1;
    entry->open = false;
    entry->readAhead.reset();
    entry->readBegin = entry->readEnd = 0;
}

void CloseAllSockets() {
    for (std::size_t slot = 1; slot < table.size(); ++slot) {
        if (table[slot].open)
            RemoveSocket(MakeValue(slot, table[slot].generation));
    }
}

}  // namespace win::sockets
