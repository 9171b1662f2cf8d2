// The floor of a transfer: a bare loop of large receives straight from
// POSIX, in a file of its own because the system socket headers and
// winsock.h declare the same names.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kFloorReceiveBytes = 64 * 1024;

// Connects to the loopback port, sends an empty request and receives into a
// buffer of kFloorReceiveBytes until the server closes; returns the bytes
// received.
std::size_t PosixReceiveLoop(std::uint16_t port);
