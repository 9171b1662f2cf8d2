// The POSIX side of the sockets layer, kept apart from winsock.h because
// both declare sockaddr, htons and friends. Plain integers cross here;
// failures come back as WSA error numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win::sockets {

// A non-blocking IPv4 TCP socket, or -1 with *error set.
int OpenStreamSocket(int* error);
void CloseDescriptor(int fd);

enum class IoStatus { Done, WouldBlock, Failed };

// address and port in network byte order.
IoStatus StartConnect(int fd, std::uint32_t address, std::uint16_t port, int* error);
// After the socket became writable: the outcome of the connect.
int ConnectResult(int fd);

IoStatus SendSome(int fd, const char* data, std::size_t length, std::size_t* sent, int* error);
IoStatus ReceiveSome(int fd, char* buffer, std::size_t length, std::size_t* received, int* error);

int SetNoLinger(int fd);

enum class Readiness { Ready, NotYet, Failed };
// Waits up to timeoutMs for the events (POLLIN or POLLOUT sense).
Readiness WaitReadable(int fd, int timeoutMs);
Readiness WaitWritable(int fd, int timeoutMs);

// Dotted IPv4 text to an address in network order.
bool ParseDotted(const char* text, std::uint32_t* address);
// Blocking name lookup (run on a helper thread): IPv4 addresses in network
// order, or a WSAHOST_NOT_FOUND-style error.
int LookUpHost(const std::string& name, std::vector<std::uint32_t>* addresses);

// A pipe through which a helper thread tells the UI thread it has finished.
bool OpenNotifier(int* readFd, int* writeFd);
void Notify(int writeFd);

int ErrnoToWsa(int error);

}  // namespace win::sockets
