/*
 * Keeps a loopback listener open and, on request, accepts one waiting client only to close its
 * connection with a reset.
 */
#include "tests/engine/reset_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback_socket.h"

ResetServer::ResetServer() {
    listener_ = testsupport::ListenOnLoopback(port_);
}

ResetServer::~ResetServer() {
    ::close(listener_);
}

bool ResetServer::resetConnectedClient() {
    pollfd waiting{listener_, POLLIN, 0};
    // accept4 would block for good if no client came, so the wait is bounded here first.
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
