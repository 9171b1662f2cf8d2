// A loopback listener whose client is cut off with a reset (RST) at the
// moment the test chooses: after the client has connected and before it
// sends, so that its send fails. In a file of its own because the system
// socket headers and winsock.h declare the same names.
#pragma once

#include <cstdint>

class ResetServer {
  public:
    // Listens on 127.0.0.1 at a free port.
    ResetServer();
    ~ResetServer();
    ResetServer(const ResetServer&) = delete;
    ResetServer& operator=(const ResetServer&) = delete;

    std::uint16_t port() const { return port_; }

    // Accepts the client that has connected and resets its connection; on
    // loopback the client's socket has seen the reset when this returns.
    // False when no client connected within two seconds.
    bool resetConnectedClient();

  private:
    int listener_ = -1;
    std::uint16_t port_ = 0;
};
