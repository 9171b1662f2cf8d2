/*
 * Makes one connection to the loopback port, sends an empty request line and counts the bytes
 * received until the stream ends.
 */
#include "bench/posix_receive_loop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

std::size_t PosixReceiveLoop(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::send(fd, "\r\n", 2, 0);
    static char block[kFloorReceiveBytes];
    std::size_t total = 0;
    // Zero at the server's close and a negative error both end the loop.
    for (ssize_t n; (n = ::recv(fd, block, sizeof block, 0)) > 0;)
        total += n;
    ::close(fd);
    return total;
}
