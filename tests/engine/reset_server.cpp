#include "tests/engine/reset_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

ResetServer::ResetServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error("reset server: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        ::listen(listener_, 4) < 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
        ::close(listener_);
        throw std::runtime_error("reset server: bind");
    }
    port_ = ntohs(address.sin_port);
}

ResetServer::~ResetServer() {
    ::close(listener_);
}

bool ResetServer::resetConnectedClient() {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) != 1)
        return false;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return false;
    // Closing with a zero linger time sends RST instead of FIN.
    const linger abort{1, 0};
    ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(client);
    return true;
}
