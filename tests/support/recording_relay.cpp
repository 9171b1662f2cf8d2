#include "tests/support/recording_relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

RecordingRelay::RecordingRelay() {
    listener_ = ListenOnLoopback(port_);
}

RecordingRelay::~RecordingRelay() {
    stop_.raise();
    if (thread_.joinable())
        thread_.join();
    for (std::thread& connection : connections_)
        connection.join();
    ::close(listener_);
}

void RecordingRelay::forwardTo(std::uint16_t serverPort) {
    serverPort_ = serverPort;
    if (!thread_.joinable())
        thread_ = std::thread([this] { serve(); });
}

int RecordingRelay::connectionCount() const {
    return log_.connectionCount();
}

std::vector<std::string> RecordingRelay::received() const {
    return log_.received();
}

// Only this thread starts connection threads, so connections_ needs no lock.
void RecordingRelay::serve() {
    while (WaitReadable(listener_, stop_.fd(), -1)) {
        const int client = AcceptClient(listener_);
        if (client < 0)
            continue;
        const std::size_t connection = log_.open();
        connections_.emplace_back([this, client, connection] { relay(client, connection); });
    }
}

// Either side closing ends the connection for both: the server's last bytes
// have been passed on by then, and a client that hangs up early is what the
// server must see.
void RecordingRelay::relay(int client, std::size_t connection) {
    const int server = ConnectToLoopback(serverPort_);
    if (server < 0) {
        ::close(client);
        return;
    }
    char buffer[16 * 1024];
    pollfd fds[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stop_.fd(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[2].revents & POLLIN)
            break;
        const bool fromClient = fds[0].revents != 0;
        const int from = fromClient ? client : server;
        const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        const std::string_view bytes(buffer, static_cast<std::size_t>(n));
        if (fromClient)
            log_.record(connection, bytes);
        if (!SendAll(fromClient ? server : client, bytes))
            break;
    }
    ::close(server);
    ::close(client);
}

}  // namespace testsupport
