/*
 * Plays a prepared list of steps to each client that connects. The Script methods append steps and
 * return the script for chaining; the server's thread accepts a client, takes the current script,
 * plays it and closes the connection before accepting the next. The test's thread may swap the
 * script or read the log meanwhile, the script pointer being guarded by the mutex. The stop pipe
 * ends waits and pauses so that the destructor can join.
 */
#include "tests/support/scripted_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback_socket.h"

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

Script& Script::reset() {
    steps_.push_back({Step::Kind::Reset, {}, {}});
    return *this;
}

ScriptedServer::ScriptedServer(Script script)
    : script_(std::make_shared<const Script>(std::move(script))) {
    listener_ = ListenOnLoopback(port_);
    // The listener exists before the thread starts, so a client may connect as soon as the
    // constructor returns.
    thread_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
    // Raised before the join, because serve waits without a time-out and would not return by
    // itself.
    stop_.raise();
    thread_.join();
    ::close(listener_);
}

void ScriptedServer::setScript(Script script) {
    // Built outside the lock, which then covers only the pointer swap. A connection already
    // playing keeps its own reference to the old script.
    auto shared = std::make_shared<const Script>(std::move(script));
    std::lock_guard lock(mutex_);
    script_ = std::move(shared);
}

int ScriptedServer::connectionCount() const {
    return log_.connectionCount();
}

std::vector<std::string> ScriptedServer::received() const {
    return log_.received();
}

bool ScriptedServer::waitForConnections(int n, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The count is tested before the clock, so a zero timeout still succeeds if enough clients
    // have connected.
    while (connectionCount() < n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool ScriptedServer::waitReadable(int fd, int timeoutMs) const {
    return WaitReadable(fd, stop_.fd(), timeoutMs);
}

bool ScriptedServer::sleepUnlessStopped(std::chrono::milliseconds duration) const {
    return stop_.sleepUnlessRaised(static_cast<int>(duration.count()));
}

void ScriptedServer::serve() {
    for (;;) {
        if (!waitReadable(listener_, -1))
            return;
        const int client = AcceptClient(listener_);
        if (client < 0)
            continue;
        std::shared_ptr<const Script> script;
        {
            std::lock_guard lock(mutex_);
            script = script_;
        }
        // The log entry is opened before the first step, so a client that sends nothing still
        // counts as a connection.
        play(client, *script, log_.open());
        ::close(client);
    }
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
                        // A client that hangs up in the middle of a request abandons the script.
                        // For AwaitClientClose the hang-up is the awaited event, and the next step
                        // follows.
                        if (oneLine)
                            return;
                        break;
                    }
                    log_.record(connection, std::string_view(buffer, static_cast<std::size_t>(n)));
                    if (oneLine && buffer[0] == '\n')
                        break;
                }
                break;
            case Kind::Send:
                if (!SendAll(client, step.bytes))
                    return;
                break;
            case Kind::Pause:
                if (!sleepUnlessStopped(step.duration))
                    return;
                break;
            case Kind::Stall:
                // Reading on without answering is how a hang-up gets noticed. The stall ends on
                // that or on the stop, and steps after it are not played.
                while (waitReadable(client, -1)) {
                    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                    if (n <= 0)
                        return;
                    log_.record(connection, std::string_view(buffer, static_cast<std::size_t>(n)));
                }
                return;
            case Kind::Reset: {
                // A zero linger makes the close that follows send RST.
                const linger abort{1, 0};
                setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                // serve closes the socket right after this return, so steps following a reset are
                // not played.
                return;
            }
        }
    }
}

}  // namespace testsupport
