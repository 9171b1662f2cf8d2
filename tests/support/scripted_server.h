// A loopback TCP server that plays a fixed script to every client: exact
// byte chunks with pauses between them, so a test decides where the
// client's receive blocks end, where a line is cut and when the connection
// closes. It records what each client sent. Runs on its own thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/loopback_socket.h"
#include "tests/support/received_log.h"

namespace testsupport {

class Script {
  public:
    // Reads the client's request up to and including its LF.
    Script& readRequest();
    // Writes the bytes in one go (the server does not delay small writes).
    Script& send(std::string_view bytes);
    Script& pause(std::chrono::milliseconds duration);
    // Reads until the client closes its side.
    Script& awaitClientClose();
    // Keeps the connection open and silent until the client closes it or the
    // server is stopped.
    Script& stall();
    // Ends the connection with a reset (RST) instead of a close: the
    // client's next receive fails. This is also the script's end.
    Script& reset();
    // The script then closes the connection; this is also its end.

    struct Step {
        enum class Kind { ReadRequest, Send, Pause, AwaitClientClose, Stall, Reset } kind;
        std::string bytes;
        std::chrono::milliseconds duration{0};
    };
    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
};

class ScriptedServer {
  public:
    // Listens on 127.0.0.1 at a free port.
    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Applies to connections accepted from now on.
    void setScript(Script script);

    int connectionCount() const;
    // Everything each client sent, one string per connection, in order.
    std::vector<std::string> received() const;
    // Waits until n clients have connected; false on time-out.
    bool waitForConnections(int n, std::chrono::milliseconds timeout) const;

  private:
    void serve();
    void play(int client, const Script& script, std::size_t connection);
    bool waitReadable(int fd, int timeoutMs) const;
    bool sleepUnlessStopped(std::chrono::milliseconds duration) const;

    int listener_ = -1;
    StopPipe stop_;
    std::uint16_t port_ = 0;
    mutable std::mutex mutex_;
    // Shared, so a connection does not copy a large script.
    std::shared_ptr<const Script> script_;
    ReceivedLog log_;
    std::thread thread_;
};

}  // namespace testsupport
