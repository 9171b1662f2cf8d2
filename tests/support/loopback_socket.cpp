/*
 * Wraps the POSIX socket calls for servers that run on their own threads. A server listens, waits
 * on its socket together with the stop pipe, accepts and sends; raising the pipe wakes whichever
 * wait is in progress. Setting up the pipe or listener throws on failure, while the later calls
 * report it by return value.
 */
#include "tests/support/loopback_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testsupport {

StopPipe::StopPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) < 0)
        throw std::runtime_error("loopback server: pipe");
    read_ = ends[0];
    write_ = ends[1];
}

StopPipe::~StopPipe() {
    ::close(read_);
    ::close(write_);
}

void StopPipe::raise() {
    // Nothing here reads this byte back, so the pipe stays readable and later waits see the stop
    // too.
    const char stop = 1;
    (void)!::write(write_, &stop, 1);
}

bool StopPipe::sleepUnlessRaised(int milliseconds) const {
    pollfd stop{read_, POLLIN, 0};
    ::poll(&stop, 1, milliseconds);
    return !(stop.revents & POLLIN);
}

int ListenOnLoopback(std::uint16_t& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        throw std::runtime_error("loopback server: socket");
    // The port is left at zero, which lets the system pick a free one; getsockname then writes the
    // chosen port into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        ::listen(listener, 16) < 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
        ::close(listener);
        throw std::runtime_error("loopback server: bind");
    }
    port = ntohs(address.sin_port);
    return listener;
}

bool WaitReadable(int fd, int stopFd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (::poll(fds, 2, timeoutMs) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A time-out leaves both revents zero and gives false. When the socket and the stop pipe are
    // ready together, the stop wins.
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN);
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // send may take only part of the buffer, so the loop goes on with the remainder.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int AcceptClient(int listener) {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return client;
}

int ConnectToLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace testsupport
