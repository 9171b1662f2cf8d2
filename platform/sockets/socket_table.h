// The table behind SOCKET values, a handle table: a closed or stale socket
// is refused, never confused with a newer one in the same slot, and entries
// never move, as a call waiting in the hook may look its socket up again
// after other sockets were opened.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/sockets/winsock.h"

namespace win::sockets {

struct SocketEntry {
    int fd = -1;
    // Filled by one system call and handed out in the caller's smaller
    // pieces, so 500-byte receives cost a copy, not a kernel round trip.
    std::unique_ptr<char[]> readAhead;
    std::size_t readBegin = 0;
    std::size_t readEnd = 0;
};

inline constexpr std::size_t kReadAheadBytes = 64 * 1024;

// INVALID_SOCKET when the table is full.
SOCKET AddSocket(int fd);
// Null (and WSAENOTSOCK set) for a value that names no open socket.
SocketEntry* FindSocket(SOCKET s);
void RemoveSocket(SOCKET s);
// Closes every open socket (at the last WSACleanup).
void CloseAllSockets();

bool SocketsStarted();

}  // namespace win::sockets
