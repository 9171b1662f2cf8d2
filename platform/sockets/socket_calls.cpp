/*
 * Implements the stream socket calls on top of the socket table and the non-blocking system
 * wrappers. Each call first checks startup, then the socket and its arguments. The ones that may
 * wait next take a BlockingCall, let AwaitSocket run the hook until the descriptor is ready, and
 * then try the operation, waiting again if it would still block. The hook can dispatch code that
 * closes the very socket being waited for, so entry pointers must be fetched again after every
 * wait.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/sockets/blocking.h"
#include "platform/sockets/posix_socket.h"
#include "platform/sockets/socket_table.h"
#include "platform/sockets/winsock.h"

namespace win {
namespace {

int Fail(int error) {
    WSASetLastError(error);
    return SOCKET_ERROR;
}

// Waits with the hook until the socket is ready. The socket may be closed
// by a window procedure while the hook runs, so it is looked up afresh.
int AwaitSocket(SOCKET s, bool forWriting) {
    auto probe = [s, forWriting](int timeoutMs) {
        sockets::SocketEntry* entry = sockets::FindSocket(s);
        // FindSocket has already recorded WSAENOTSOCK; Failed ends the wait.
        if (!entry)
            return sockets::Readiness::Failed;
        return forWriting ? sockets::WaitWritable(entry->fd, timeoutMs)
                          : sockets::WaitReadable(entry->fd, timeoutMs);
    };
    switch (sockets::WaitWithHook(probe)) {
        case sockets::WaitOutcome::Ready:
            return 0;
        case sockets::WaitOutcome::Cancelled:
            return WSAEINTR;
        case sockets::WaitOutcome::Failed:
            break;
    }
    if (sockets::CancelPending())
        return WSAEINTR;
    // Tells a socket that was closed during the wait from one whose poll failed.
    return sockets::FindSocket(s) ? WSAENETDOWN : WSAENOTSOCK;
}

std::size_t TakeBuffered(sockets::SocketEntry& entry, char* buffer, std::size_t length) {
    // With 1200 bytes buffered, three receives of 500 get 500, 500 and 200; the system is asked
    // again only when readBegin has reached readEnd.
    const std::size_t taken = std::min(length, entry.readEnd - entry.readBegin);
    std::memcpy(buffer, entry.readAhead.get() + entry.readBegin, taken);
    entry.readBegin += taken;
    return taken;
}

}  // namespace

SOCKET socket(int family, int type, int protocol) {
    if (!sockets::SocketsStarted()) {
        // Only the error number matters here: Fail returns SOCKET_ERROR, while this function
        // reports failure as INVALID_SOCKET.
        Fail(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    if (family != AF_INET) {
        Fail(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    if (type != SOCK_STREAM) {
        Fail(WSAESOCKTNOSUPPORT);
        return INVALID_SOCKET;
    }
    if (protocol != 0 && protocol != IPPROTO_TCP) {
        Fail(WSAEPROTONOSUPPORT);
        return INVALID_SOCKET;
    }
    int error = 0;
    const int fd = sockets::OpenStreamSocket(&error);
    if (fd < 0) {
        Fail(error);
        return INVALID_SOCKET;
    }
    const SOCKET s = sockets::AddSocket(fd);
    if (s == INVALID_SOCKET) {
        // The table did not take the descriptor, so it is still owned here and would leak if left
        // open.
        sockets::CloseDescriptor(fd);
        Fail(WSAEMFILE);
    }
    return s;
}

int connect(SOCKET s, const sockaddr* address, int addressLength) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    sockets::SocketEntry* entry = sockets::FindSocket(s);
    // FindSocket has set the error, so a plain SOCKET_ERROR is enough, here and in the calls
    // below.
    if (!entry)
        return SOCKET_ERROR;
    if (!address || addressLength < static_cast<int>(sizeof(sockaddr_in))) {
        return Fail(WSAEFAULT);
    }
    sockaddr_in target;
    // Copied because the caller's sockaddr need not be aligned for sockaddr_in.
    std::memcpy(&target, address, sizeof target);
    if (target.sin_family != AF_INET)
        return Fail(WSAEAFNOSUPPORT);

    sockets::BlockingCall call;
    if (!call.acquired())
        return Fail(WSAEINPROGRESS);
    int error = 0;
    switch (sockets::StartConnect(entry->fd, target.sin_addr.s_addr, target.sin_port, &error)) {
        case sockets::IoStatus::Done:
            return 0;
        case sockets::IoStatus::Failed:
            return Fail(error);
        case sockets::IoStatus::WouldBlock:
            break;
    }
    if (int waitError = AwaitSocket(s, true))
        return Fail(waitError);
    // A failed connect makes the socket writable too, so readiness alone does not prove success.
    // The lookup cannot return null: the probe has just found the socket and no hook has run
    // since.
    if (int result = sockets::ConnectResult(sockets::FindSocket(s)->fd))
        return Fail(result);
    return 0;
}

int send(SOCKET s, const char* buffer, int len, int flags) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    if (!sockets::FindSocket(s))
        return SOCKET_ERROR;
    if (flags != 0)
        return Fail(WSAEOPNOTSUPP);
    if (len < 0 || (len > 0 && !buffer))
        return Fail(WSAEFAULT);

    sockets::BlockingCall call;
    if (!call.acquired())
        return Fail(WSAEINPROGRESS);
    std::size_t done = 0;
    // Returns only when the system has accepted all len bytes. If 3000 of 5000 go out first, the
    // next round waits again and sends 2000 from buffer + 3000. A cancel or error midway returns
    // SOCKET_ERROR without saying how much was already sent.
    while (done < static_cast<std::size_t>(len)) {
        if (int waitError = AwaitSocket(s, true))
            return Fail(waitError);
        std::size_t sent = 0;
        int error = 0;
        switch (sockets::SendSome(sockets::FindSocket(s)->fd, buffer + done, len - done, &sent,
                                  &error)) {
            case sockets::IoStatus::Done:
                done += sent;
                break;
            case sockets::IoStatus::WouldBlock:
                break;
            case sockets::IoStatus::Failed:
                return Fail(error);
        }
    }
    return len;
}

int recv(SOCKET s, char* buffer, int len, int flags) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    sockets::SocketEntry* entry = sockets::FindSocket(s);
    if (!entry)
        return SOCKET_ERROR;
    if (flags != 0)
        return Fail(WSAEOPNOTSUPP);
    if (len < 0 || (len > 0 && !buffer))
        return Fail(WSAEFAULT);
    // Answered before the connection is read, so this 0 does not mean end of stream.
    if (len == 0)
        return 0;
    // Buffered bytes need no wait, so they are handed out without a BlockingCall, even while
    // another call is pending.
    if (entry->readBegin < entry->readEnd) {
        return static_cast<int>(TakeBuffered(*entry, buffer, static_cast<std::size_t>(len)));
    }

    sockets::BlockingCall call;
    if (!call.acquired())
        return Fail(WSAEINPROGRESS);
    for (;;) {
        if (int waitError = AwaitSocket(s, false))
            return Fail(waitError);
        entry = sockets::FindSocket(s);
        // Allocated at the first receive that has to ask the system, so a socket that only sends
        // does not carry the 64 KB.
        if (!entry->readAhead) {
            entry->readAhead.reset(new (std::nothrow) char[sockets::kReadAheadBytes]);
            if (!entry->readAhead)
                return Fail(WSAENOBUFS);
        }
        std::size_t received = 0;
        int error = 0;
        switch (sockets::ReceiveSome(entry->fd, entry->readAhead.get(), sockets::kReadAheadBytes,
                                     &received, &error)) {
            case sockets::IoStatus::Done:
                // Overwriting the buffer loses nothing: it was empty before the wait, and a recv
                // made from the hook meanwhile is refused because this call holds the guard. When
                // received is 0 the peer has closed, and TakeBuffered returns 0 to say so.
                entry->readBegin = 0;
                entry->readEnd = received;
                return static_cast<int>(
                    TakeBuffered(*entry, buffer, static_cast<std::size_t>(len)));
            // Readiness was only a hint and no data came, so wait again.
            case sockets::IoStatus::WouldBlock:
                break;
            case sockets::IoStatus::Failed:
                return Fail(error);
        }
    }
}

int closesocket(SOCKET s) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    if (!sockets::FindSocket(s))
        return SOCKET_ERROR;
    // Allowed while another call waits on this socket; that call's next probe no longer finds it
    // and ends with WSAENOTSOCK. Unread buffered bytes go with the entry.
    sockets::RemoveSocket(s);
    return 0;
}

int setsockopt(SOCKET s, int level, int option, const char* value, int valueLength) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    sockets::SocketEntry* entry = sockets::FindSocket(s);
    if (!entry)
        return SOCKET_ERROR;
    if (level != SOL_SOCKET || option != SO_DONTLINGER)
        return Fail(WSAENOPROTOOPT);
    if (!value || valueLength < static_cast<int>(sizeof(int)))
        return Fail(WSAEFAULT);
    int dontLinger;
    std::memcpy(&dontLinger, value, sizeof dontLinger);
    // Closing never waits for unsent data here; turning lingering back on
    // keeps the kernel's graceful close, which is what that asks for.
    if (dontLinger) {
        if (int error = sockets::SetNoLinger(entry->fd))
            return Fail(error);
    }
    return 0;
}

}  // namespace win
