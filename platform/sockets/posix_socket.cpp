/*
 * Wraps the system's socket, poll, resolver and pipe calls so that callers see only plain
 * integers, status enums and WSA error numbers. The descriptors it opens are non-blocking: an
 * operation that cannot proceed returns WouldBlock, and the caller waits with WaitReadable or
 * WaitWritable before trying again. Calls interrupted by a signal are repeated here and do not
 * reach the caller as errors. It keeps no state of its own; whoever receives a descriptor must
 * close it.
 */
#include "platform/sockets/posix_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win::sockets {
namespace {

// The values of winsock.h, repeated here because this file cannot include it.
constexpr int kWsaBase = 10000;
constexpr int kHostNotFound = 11001;
constexpr int kTryAgain = 11002;
constexpr int kNoRecovery = 11003;

// Any positive poll result counts as Ready, including an error or hang-up on the descriptor; the
// next call on it then reports the actual cause. An interrupted poll starts again with the full
// timeout, so signals can stretch the wait.
Readiness WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return Readiness::Failed;
    return ready == 0 ? Readiness::NotYet : Readiness::Ready;
}

}  // namespace

// The result is 10000 plus the Winsock offset, so ECONNREFUSED gives 10061. The offsets are
// written out because the system's own errno values differ from them.
int ErrnoToWsa(int error) {
    switch (error) {
        case EINTR:
            return kWsaBase + 4;
        case EBADF:
            return kWsaBase + 9;
        case EACCES:
            return kWsaBase + 13;
        case EFAULT:
            return kWsaBase + 14;
        case EINVAL:
            return kWsaBase + 22;
        case EMFILE:
        case ENFILE:
            return kWsaBase + 24;
        case EAGAIN:
            return kWsaBase + 35;
        case EINPROGRESS:
            return kWsaBase + 36;
        case EALREADY:
            return kWsaBase + 37;
        case ENOTSOCK:
            return kWsaBase + 38;
        case EMSGSIZE:
            return kWsaBase + 40;
        case EAFNOSUPPORT:
            return kWsaBase + 47;
        case EADDRINUSE:
            return kWsaBase + 48;
        case EADDRNOTAVAIL:
            return kWsaBase + 49;
        case ENETDOWN:
            return kWsaBase + 50;
        case ENETUNREACH:
            return kWsaBase + 51;
        case ENETRESET:
            return kWsaBase + 52;
        case ECONNABORTED:
            return kWsaBase + 53;
        case ECONNRESET:
        // Sending on a broken connection is reported like a reset, 10054.
        case EPIPE:
            return kWsaBase + 54;
        case ENOBUFS:
        case ENOMEM:
            return kWsaBase + 55;
        case EISCONN:
            return kWsaBase + 56;
        case ENOTCONN:
            return kWsaBase + 57;
        case ESHUTDOWN:
            return kWsaBase + 58;
        case ETIMEDOUT:
            return kWsaBase + 60;
        case ECONNREFUSED:
            return kWsaBase + 61;
        case EHOSTUNREACH:
            return kWsaBase + 65;
        // Errors without an entry share the number of ENETDOWN, 10050, so that a failure does not
        // come back as 0, which callers read as success.
        default:
            return kWsaBase + 50;
    }
}

int OpenStreamSocket(int* error) {
    // Non-blocking, so that waiting happens in short polls between which the hook can run;
    // close-on-exec, so that programs started from here do not inherit the connection.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0)
        *error = ErrnoToWsa(errno);
    return fd;
}

void CloseDescriptor(int fd) {
    ::close(fd);
}

IoStatus StartConnect(int fd, std::uint32_t address, std::uint16_t port, int* error) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = port;
    target.sin_addr.s_addr = address;
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return IoStatus::Done;
    // The handshake goes on in the background. Once the socket is writable, ConnectResult tells
    // how it ended.
    if (errno == EINPROGRESS)
        return IoStatus::WouldBlock;
    *error = ErrnoToWsa(errno);
    return IoStatus::Failed;
}

int ConnectResult(int fd) {
    int pending = 0;
    socklen_t length = sizeof pending;
    // Reading SO_ERROR also clears it, so the outcome can be fetched only once.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) < 0)
        return ErrnoToWsa(errno);
    return pending == 0 ? 0 : ErrnoToWsa(pending);
}

IoStatus SendSome(int fd, const char* data, std::size_t length, std::size_t* sent, int* error) {
    ssize_t n;
    do {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; without it SIGPIPE would
        // by default end the process.
        n = ::send(fd, data, length, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    // The count may be less than length; the caller sends the rest.
    if (n >= 0) {
        *sent = static_cast<std::size_t>(n);
        return IoStatus::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return IoStatus::WouldBlock;
    *error = ErrnoToWsa(errno);
    return IoStatus::Failed;
}

IoStatus ReceiveSome(int fd, char* buffer, std::size_t length, std::size_t* received, int* error) {
    ssize_t n;
    do {
        n = ::recv(fd, buffer, length, 0);
    } while (n < 0 && errno == EINTR);
    // Done with zero bytes means the peer has closed its side, provided length was not zero.
    if (n >= 0) {
        *received = static_cast<std::size_t>(n);
        return IoStatus::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return IoStatus::WouldBlock;
    *error = ErrnoToWsa(errno);
    return IoStatus::Failed;
}

// With l_onoff zero, close returns at once and the kernel still tries to deliver unsent data in
// the background.
int SetNoLinger(int fd) {
    ::linger option{0, 0};
    if (::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option) < 0) {
        return ErrnoToWsa(errno);
    }
    return 0;
}

Readiness WaitReadable(int fd, int timeoutMs) {
    return WaitFor(fd, POLLIN, timeoutMs);
}
Readiness WaitWritable(int fd, int timeoutMs) {
    return WaitFor(fd, POLLOUT, timeoutMs);
}

// On failure *address keeps its old value.
bool ParseDotted(const char* text, std::uint32_t* address) {
    in_addr parsed{};
    if (::inet_pton(AF_INET, text, &parsed) != 1)
        return false;
    *address = parsed.s_addr;
    return true;
}

int LookUpHost(const std::string& name, std::vector<std::uint32_t>* addresses) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int result = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (result != 0) {
        switch (result) {
            case EAI_AGAIN:
                return kTryAgain;
            case EAI_FAIL:
                return kNoRecovery;
            default:
                return kHostNotFound;
        }
    }
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        std::uint32_t address = in->sin_addr.s_addr;
        // Repeated addresses are dropped and the resolver's order is kept, so the first entry
        // stays its preferred one.
        bool seen = false;
        for (std::uint32_t known : *addresses)
            seen = seen || known == address;
        if (!seen)
            addresses->push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses->empty() ? kHostNotFound : 0;
}

bool OpenNotifier(int* readFd, int* writeFd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) < 0)
        return false;
    *readFd = fds[0];
    *writeFd = fds[1];
    return true;
}

void Notify(int writeFd) {
    // The value does not matter, as the waiting side only looks for readability.
    const char done = 1;
    while (::write(writeFd, &done, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace win::sockets
