// What makes a call "blocking": only one at a time, the hook runs while it
// waits, and WSACancelBlockingCall ends it with WSAEINTR.
#pragma once

#include <functional>

#include "platform/base/types.h"
#include "platform/sockets/posix_socket.h"

namespace win::sockets {

// Marks a blocking call for its lifetime. When another one is pending the
// guard does not take hold and the call must fail with WSAEINPROGRESS.
class BlockingCall {
  public:
    BlockingCall();
    ~BlockingCall();
    BlockingCall(const BlockingCall&) = delete;
    BlockingCall& operator=(const BlockingCall&) = delete;

    bool acquired() const { return acquired_; }

  private:
    bool acquired_;
};

enum class WaitOutcome { Ready, Cancelled, Failed };

// Probes readiness in short slices with the blocking hook run between them.
// probe(timeoutMs) waits at most timeoutMs. The hook also runs now and then
// while data keeps arriving, so a long fast transfer does not freeze the
// windows.
WaitOutcome WaitWithHook(const std::function<Readiness(int timeoutMs)>& probe);

bool BlockingCallPending();
bool CancelPending();

}  // namespace win::sockets
