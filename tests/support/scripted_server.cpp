#include "tests/support/scripted_server.h"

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

Script& Script::readRequest() {
    steps_.push_back({Step::Kind::ReadRequest, {}, {}});
    return *this;
}

Script& Script::send(std::string_view bytes) {
    steps_.push_back({Step::Kind::Send, std::string(bytes), {}});
    return *this;
}

Script& Script::pause(std::chrono::milliseconds duration) {
    steps_.push_back({Step::Kind::Pause, {}, duration});
    return *this;
}

Script& Script::awaitClientClose() {
    steps_.push_back({Step::Kind::AwaitClientClose, {}, {}});
    return *this;
}

Script& Script::stall() {
    steps_.push_back({Step::Kind::Stall, {}, {}});
    return *this;
}

ScriptedServer::ScriptedServer(Script script)
    : script_(std::make_shared<const Script>(std::move(script))) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        throw std::runtime_error("scripted server: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        ::listen(listener_, 16) < 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
        throw std::runtime_error("scripted server: bind");
    }
    port_ = ntohs(address.sin_port);
    int stop[2];
    if (::pipe2(stop, O_CLOEXEC) < 0)
        throw std::runtime_error("scripted server: pipe");
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    thread_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
    const char stop = 1;
    (void)!::write(stopWrite_, &stop, 1);
    thread_.join();
    ::close(listener_);
    ::close(stopRead_);
    ::close(stopWrite_);
}

void ScriptedServer::setScript(Script script) {
    auto shared = std::make_shared<const Script>(std::move(script));
    std::lock_guard lock(mutex_);
    script_ = std::move(shared);
}

int ScriptedServer::connectionCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(received_.size());
}

std::vector<std::string> ScriptedServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool ScriptedServer::waitForConnections(int n, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (connectionCount() < n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool ScriptedServer::waitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopRead_, POLLIN, 0}};
    while (::poll(fds, 2, timeoutMs) < 0) {
        if (errno != EINTR)
            return false;
    }
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN);
}

bool ScriptedServer::sleepUnlessStopped(std::chrono::milliseconds duration) const {
    pollfd stop{stopRead_, POLLIN, 0};
    ::poll(&stop, 1, static_cast<int>(duration.count()));
    return !(stop.revents & POLLIN);
}

void ScriptedServer::serve() {
    for (;;) {
        if (!waitReadable(listener_, -1))
            return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::shared_ptr<const Script> script;
        std::size_t connection;
        {
            std::lock_guard lock(mutex_);
            script = script_;
            connection = received_.size();
            received_.emplace_back();
        }
        play(client, *script, connection);
        ::close(client);
    }
}

void ScriptedServer::record(std::size_t connection, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    received_[connection].append(bytes);
}

void ScriptedServer::play(int client, const Script& script, std::size_t connection) {
    using Kind = Script::Step::Kind;
    char buffer[4096];
    for (const Script::Step& step : script.steps()) {
        switch (step.kind) {
            case Kind::ReadRequest:
            case Kind::AwaitClientClose:
                // A request is read byte by byte so nothing after its LF is taken.
                for (;;) {
                    if (!waitReadable(client, -1))
                        return;
                    const bool oneLine = step.kind == Kind::ReadRequest;
                    const ssize_t n = ::recv(client, buffer, oneLine ? 1 : sizeof buffer, 0);
                    if (n <= 0) {
                        if (oneLine)
                            return;
                        break;
                    }
                    record(connection, std::string_view(buffer, static_cast<std::size_t>(n)));
                    if (oneLine && buffer[0] == '\n')
                        break;
                }
                break;
            case Kind::Send: {
                std::size_t sent = 0;
                while (sent < step.bytes.size()) {
                    const ssize_t n = ::send(client, step.bytes.data() + sent,
                                             step.bytes.size() - sent, MSG_NOSIGNAL);
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n <= 0)
                        return;
                    sent += static_cast<std::size_t>(n);
                }
                break;
            }
            case Kind::Pause:
                if (!sleepUnlessStopped(step.duration))
                    return;
                break;
            case Kind::Stall:
                while (waitReadable(client, -1)) {
                    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                    if (n <= 0)
                        return;
                    record(connection, std::string_view(buffer, static_cast<std::size_t>(n)));
                }
                return;
        }
    }
}

}  // namespace testsupport
