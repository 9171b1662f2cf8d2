/*
 * Converts 16-bit and 32-bit values between host and network order. Swapping bytes undoes itself,
 * so the ntoh functions reuse the hton ones.
 */
#include <bit>

#include "platform/sockets/winsock.h"

namespace win {

u_short htons(u_short host) {
    if constexpr (std::endian::native == std::endian::big)
        return host;
    // On a little-endian host port 80, 0x0050, becomes 0x5000.
    return static_cast<u_short>((host >> 8) | (host << 8));
}

u_short ntohs(u_short net) {
    return htons(net);
}

u_long htonl(u_long host) {
    if constexpr (std::endian::native == std::endian::big)
        return host;
    return ((host & 0xFFu) << 24) | ((host & 0xFF00u) << 8) | ((host >> 8) & 0xFF00u) |
           (host >> 24);
}

u_long ntohl(u_long net) {
    return htonl(net);
}

}  // namespace win
