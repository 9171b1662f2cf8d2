/*
 * Counts WSAStartup calls against WSACleanup calls and stores the last error for the whole
 * library. The other socket calls work only while the count is above zero, and the cleanup that
 * brings it to zero closes the sockets still open.
 */
#include <cstring>

#include "platform/sockets/blocking.h"
#include "platform/sockets/socket_table.h"
#include "platform/sockets/winsock.h"

namespace win {
namespace {

int startupCount = 0;
int lastError = 0;

void CopyText(char* target, std::size_t capacity, const char* text) {
    // strncpy adds no terminator when the text fills the space, so the last byte is set
    // separately.
    std::strncpy(target, text, capacity - 1u);
    target[capacity - 1u] = '\0';
}

}  // namespace

namespace sockets {
bool SocketsStarted() {
    return startupCount > 0;
}
}  // namespace sockets

int WSAStartup(WORD versionRequested, WSADATA* data) {
    // Version 1.0 and anything above 1.1 are served as 1.1.
    if (LOBYTE(versionRequested) < 1)
        return WSAVERNOTSUPPORTED;
    // Startup failures are the return value itself; the stored error and the count stay unchanged.
    if (!data)
        return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    data->wVersion = MAKEWORD(1, 1);
    data->wHighVersion = MAKEWORD(1, 1);
    CopyText(data->szDescription, sizeof data->szDescription,
             "Tunnelix Windows Sockets over POSIX, IPv4");
    CopyText(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
    data->iMaxSockets = 0xFFFE;
    data->iMaxUdpDg = 0;
    ++startupCount;
    return 0;
}

int WSACleanup() {
    if (startupCount == 0) {
        WSASetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    // Tested before the count drops, so a refused cleanup can simply be repeated later.
    if (sockets::BlockingCallPending()) {
        WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    if (--startupCount == 0)
        sockets::CloseAllSockets();
    return 0;
}

int WSAGetLastError() {
    return lastError;
}
void WSASetLastError(int error) {
    // One value for the process, kept until the next failure overwrites it, so it means something
    // only right after a failed call.
    lastError = error;
}

}  // namespace win
