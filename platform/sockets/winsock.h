// Windows Sockets 1.1 over POSIX sockets: blocking calls that keep the
// program's windows alive. A call that would wait polls in short slices and
// runs the blocking hook between them (by default: peek, translate,
// dispatch), so window procedures run again during a network wait. While one
// such call is pending, another call that may wait fails with
// WSAEINPROGRESS; calls that never wait (socket, setsockopt, closesocket)
// still work, so a window procedure can cancel and close. IPv4 only.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace win {

using SOCKET = UINT;
using u_char = unsigned char;
using u_short = std::uint16_t;
using u_long = std::uint32_t;

inline constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int AF_INET = 2;
inline constexpr int PF_INET = AF_INET;
inline constexpr int SOCK_STREAM = 1;
inline constexpr int IPPROTO_TCP = 6;

inline constexpr int SOL_SOCKET = 0xFFFF;
inline constexpr int SO_LINGER = 0x0080;
inline constexpr int SO_DONTLINGER = ~SO_LINGER;

inline constexpr u_long INADDR_ANY = 0x00000000;
inline constexpr u_long INADDR_NONE = 0xFFFFFFFF;

inline constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (static_cast<WORD>(high) << 8));
}

struct in_addr {
    u_long s_addr;  // network byte order
};

struct sockaddr {
    u_short sa_family;
    char sa_data[14];
};

struct sockaddr_in {
    short sin_family;
    u_short sin_port;  // network byte order
    in_addr sin_addr;
    char sin_zero[8];
};
static_assert(sizeof(sockaddr_in) == 16, "callers pass an address length of 16");

struct linger {
    u_short l_onoff;
    u_short l_linger;
};

struct hostent {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;  // null-terminated; each entry h_length bytes, network order
};

inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};

// Error numbers as the original stack reports them through WSAGetLastError.
inline constexpr int WSABASEERR = 10000;
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEPFNOSUPPORT = 10046;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSASYSNOTREADY = 10091;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

// Returns TRUE when it handled a message and wants to be called again at once.
using BLOCKINGHOOKPROC = BOOL (*)();

int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// The returned entry stays valid until the next gethostbyname call.
hostent* gethostbyname(const char* name);
u_long inet_addr(const char* dotted);

SOCKET socket(int family, int type, int protocol);
int connect(SOCKET s, const sockaddr* address, int addressLength);
// Sends all len bytes before it returns (the stack is blocking).
int send(SOCKET s, const char* buffer, int len, int flags);
// 0 when the peer has closed the connection.
int recv(SOCKET s, char* buffer, int len, int flags);
int closesocket(SOCKET s);
int setsockopt(SOCKET s, int level, int option, const char* value, int valueLength);

u_short htons(u_short host);
u_short ntohs(u_short net);
u_long htonl(u_long host);
u_long ntohl(u_long net);

BOOL WSAIsBlocking();
// The pending blocking call fails with WSAEINTR once the hook returns.
int WSACancelBlockingCall();
// Returns the hook in force before, the default one included.
BLOCKINGHOOKPROC WSASetBlockingHook(BLOCKINGHOOKPROC hook);
int WSAUnhookBlockingHook();

}  // namespace win
