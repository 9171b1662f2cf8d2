// Loopback ports for the servers: a free one to bind, and whether one
// accepts connections yet.
#pragma once

#include <chrono>
#include <cstdint>

namespace servers {

std::uint16_t FreeLoopbackPort();
bool WaitUntilAccepting(std::uint16_t port, std::chrono::milliseconds limit);

}  // namespace servers
