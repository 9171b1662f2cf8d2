// A loopback TCP relay in front of a real server: every client it accepts
// is passed on to the server's port byte for byte, both ways, and what the
// client sent is kept, so a test sees the exact request lines a program put
// on the wire to a server it cannot script. One thread per connection.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/loopback_socket.h"
#include "tests/support/received_log.h"

namespace testsupport {

class RecordingRelay {
  public:
    // Listens on 127.0.0.1 at a free port; connections wait in the backlog
    // until forwardTo names the server.
    RecordingRelay();
    ~RecordingRelay();
    RecordingRelay(const RecordingRelay&) = delete;
    RecordingRelay& operator=(const RecordingRelay&) = delete;

    std::uint16_t port() const { return port_; }
    void forwardTo(std::uint16_t serverPort);

    int connectionCount() const;
    // Everything each client sent, one string per connection, in order.
    std::vector<std::string> received() const;

  private:
    void serve();
    void relay(int client, std::size_t connection);

    int listener_ = -1;
    StopPipe stop_;
    std::uint16_t port_ = 0;
    std::atomic<std::uint16_t> serverPort_{0};
    ReceivedLog log_;
    std::vector<std::thread> connections_;
    std::thread thread_;
};

}  // namespace testsupport
