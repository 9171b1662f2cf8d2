// The floor of a menu transfer: 500-byte receives straight from POSIX, in
// a file of its own because the system socket headers and winsock.h
// declare the same names.
#pragma once

#include <cstddef>
#include <cstdint>

// Connects to the loopback port, sends an empty request and receives until
// the server closes; returns the bytes received.
std::size_t PosixReceiveLoop(std::uint16_t port);
