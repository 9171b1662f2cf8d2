// The socket chores the loopback test servers share: a listener on a free
// port of 127.0.0.1, waiting for a socket unless the server is being
// stopped, and writing a whole buffer.
#pragma once

#include <cstdint>
#include <string_view>

namespace testsupport {

// A pipe the server thread watches beside its sockets, so the owner can
// stop it from any thread.
class StopPipe {
  public:
    StopPipe();
    ~StopPipe();
    StopPipe(const StopPipe&) = delete;
    StopPipe& operator=(const StopPipe&) = delete;

    int fd() const { return read_; }
    void raise();
    // False when the pipe was raised before the time passed.
    bool sleepUnlessRaised(int milliseconds) const;

  private:
    int read_ = -1;
    int write_ = -1;
};

// A listening socket on 127.0.0.1 at a free port; throws when it cannot.
int ListenOnLoopback(std::uint16_t& port);

// True when fd can be read (or has hung up) before stopFd becomes readable
// and before the time-out (-1: none).
bool WaitReadable(int fd, int stopFd, int timeoutMs);

// Writes every byte; false when the peer is gone.
bool SendAll(int fd, std::string_view bytes);

// Accepts a client with small writes sent at once; -1 on failure.
int AcceptClient(int listener);

// A socket connected to 127.0.0.1 at port, small writes sent at once; -1
// when nothing listens there.
int ConnectToLoopback(std::uint16_t port);

}  // namespace testsupport
