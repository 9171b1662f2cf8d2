/*
 * Exercises the Winsock 1.1 style calls declared in winsock.h against scripted servers on the
 * loopback address, mostly through one fixture that starts the library, installs a blocking hook
 * and undoes both afterwards. While a socket call or a name lookup waits, the library calls the
 * hook, which counts the call and runs the action the current test has set. That is how a test
 * cancels, closes or nests calls in the middle of a wait without a second client thread. The
 * counter and the action are globals shared by the tests, so set-up resets them, and a test sets
 * its action after connecting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/sockets/host_lookup_seam.h"
#include "platform/sockets/winsock.h"
#include "tests/support/scripted_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Script;
using testsupport::ScriptedServer;

// The hook a test installs: counts its calls and runs what the test asks,
// as a window procedure would during a network wait.
std::function<void(int call)> hookAction;
// Hook calls since the last reset. Tests read it after a blocking call to learn how often the wait
// gave the program a turn.
int hookCalls = 0;

// Call numbers count from the moment the action is set, not from calls a
// connect may have made before.
void SetHookAction(std::function<void(int call)> action) {
    hookCalls = 0;
    hookAction = std::move(action);
}

// A blocking hook in Winsock 1.1 takes no arguments, so the action reaches it through a global.
win::BOOL TestHook() {
    // Counted before the action runs, so the first call passes 1 and an action that waits for call
    // 2 acts on the second turn.
    ++hookCalls;
    // An empty std::function throws when called, and most of these tests set no action.
    if (hookAction)
        hookAction(hookCalls);
    return win::FALSE;
}

// Gives each test its own matched WSAStartup and WSACleanup, with the hook in place before the
// first blocking call.
class Sockets : public testing::Test {
  protected:
    void SetUp() override {
        win::WSADATA data;
        ASSERT_EQ(win::WSAStartup(0x0101, &data), 0);
        win::WSASetBlockingHook(TestHook);
        hookCalls = 0;
        hookAction = nullptr;
    }
    void TearDown() override {
        // Actions often capture locals of the test body by reference. Those are gone by now, so
        // the action is dropped before any further library call could run the hook.
        hookAction = nullptr;
        // Takes out a lookup a test may have put in, so the next test resolves names in the normal
        // way.
        win::sockets::SetHostLookupForTesting(nullptr);
        win::WSAUnhookBlockingHook();
        EXPECT_EQ(win::WSACleanup(), 0);
    }

    // Returns a connected socket that the caller must close. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value, so a failed connect is reported but the
    // socket still comes back.
    static win::SOCKET ConnectTo(std::uint16_t port) {
        win::SOCKET s = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
        EXPECT_NE(s, win::INVALID_SOCKET);
        win::sockaddr_in address{};
        address.sin_family = win::AF_INET;
        address.sin_port = win::htons(port);
        address.sin_addr.s_addr = win::inet_addr("127.0.0.1");
        EXPECT_EQ(win::connect(s, reinterpret_cast<win::sockaddr*>(&address), sizeof address), 0)
            << win::WSAGetLastError();
        return s;
    }

    // Reads until recv gives 0 or less, so an orderly close and an error both end the loop and
    // look the same to the caller. When sizes is given it gets the length of each block, which
    // shows how the data was cut up.
    static std::string ReceiveAll(win::SOCKET s, std::vector<int>* sizes = nullptr) {
        std::string all;
        char block[500];
        for (int n; (n = win::recv(s, block, sizeof block, 0)) > 0;) {
            all.append(block, static_cast<std::size_t>(n));
            if (sizes)
                sizes->push_back(n);
        }
        return all;
    }
};

// Uses plain TEST rather than the fixture because the first checks need the library not yet
// started, and the fixture's SetUp would have started it.
TEST(SocketsStartup, VersionAndUninitialisedCalls) {
    EXPECT_EQ(win::socket(win::AF_INET, win::SOCK_STREAM, 0), win::INVALID_SOCKET);
    EXPECT_EQ(win::WSAGetLastError(), win::WSANOTINITIALISED);
    EXPECT_EQ(win::gethostbyname("127.0.0.1"), nullptr);
    EXPECT_EQ(win::WSACleanup(), win::SOCKET_ERROR);
    win::WSADATA data;
    // A refused version must not count as a start: the next call has to succeed by itself, and one
    // WSACleanup then balances it.
    EXPECT_EQ(win::WSAStartup(0x0000, &data), win::WSAVERNOTSUPPORTED);
    ASSERT_EQ(win::WSAStartup(0x0101, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0101);
    EXPECT_EQ(win::WSACleanup(), 0);
}

TEST_F(Sockets, DottedAddressComesBackAsItself) {
    win::hostent* entry = win::gethostbyname("127.0.0.5");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->h_addrtype, win::AF_INET);
    EXPECT_EQ(entry->h_length, 4);
    const unsigned char expected[4] = {127, 0, 0, 5};
    EXPECT_EQ(std::memcmp(entry->h_addr_list[0], expected, 4), 0);
    // The address list ends with a null pointer, so one address means entry 1 is null.
    EXPECT_EQ(entry->h_addr_list[1], nullptr);
    EXPECT_EQ(hookCalls, 0) << "a dotted address needs no lookup";
}

TEST_F(Sockets, LocalhostResolvesToLoopback) {
    win::hostent* entry = win::gethostbyname("localhost");
    ASSERT_NE(entry, nullptr) << win::WSAGetLastError();
    EXPECT_EQ(static_cast<unsigned char>(entry->h_addr_list[0][0]), 127);
}

// The replaced lookup sleeps for 150 ms. More than three hook calls in that time show that the
// calling thread was not stuck in the lookup itself.
TEST_F(Sockets, LookupRunsOnAHelperWhileTheHookKeepsRunning) {
    win::sockets::SetHostLookupForTesting([](const std::string& name, auto* addresses) {
        std::this_thread::sleep_for(150ms);
        if (name != "slow.test")
            return win::WSAHOST_NOT_FOUND;
        addresses->push_back(win::inet_addr("127.0.0.9"));
        return 0;
    });
    win::hostent* entry = win::gethostbyname("slow.test");
    ASSERT_NE(entry, nullptr);
    // The address is stored in network order, so byte 3 is the last number of 127.0.0.9.
    EXPECT_EQ(static_cast<unsigned char>(entry->h_addr_list[0][3]), 9);
    EXPECT_GT(hookCalls, 3);
    EXPECT_EQ(win::gethostbyname("unknown.test"), nullptr);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAHOST_NOT_FOUND);
}

// The lookup sleeps 300 ms but the call must be back within 250 ms, so a cancel has to abandon the
// helper's work instead of waiting for it to finish.
TEST_F(Sockets, CancelledLookupFailsWithInterrupted) {
    win::sockets::SetHostLookupForTesting([](const std::string&, auto* addresses) {
        std::this_thread::sleep_for(300ms);
        addresses->push_back(win::inet_addr("127.0.0.1"));
        return 0;
    });
    SetHookAction([](int call) {
        if (call == 2)
            win::WSACancelBlockingCall();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(win::gethostbyname("slow.test"), nullptr);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEINTR);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 250ms);
    EXPECT_FALSE(win::WSAIsBlocking());
}

TEST_F(Sockets, ExchangeDeliversExactBytesAndCloseAsZero) {
    ScriptedServer server(Script().readRequest().send("hello ").pause(30ms).send("world"));
    win::SOCKET s = ConnectTo(server.port());
    const char request[] = "/selector\r\n";
    // The request is 9 characters plus CR and LF, 11 bytes. The array's closing zero is not sent.
    EXPECT_EQ(win::send(s, request, 11, 0), 11);
    std::vector<int> sizes;
    EXPECT_EQ(ReceiveAll(s, &sizes), "hello world");
    EXPECT_EQ(sizes, (std::vector<int>{6, 5})) << "a pause ends a receive block";
    EXPECT_EQ(win::closesocket(s), 0);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0], "/selector\r\n");
}

TEST_F(Sockets, LargeChunkIsServedInTheCallersPieces) {
    ScriptedServer server(Script().readRequest().send(std::string(1700, 'x')));
    win::SOCKET s = ConnectTo(server.port());
    ASSERT_EQ(win::send(s, "\r\n", 2, 0), 2);
    std::vector<int> sizes;
    EXPECT_EQ(ReceiveAll(s, &sizes).size(), 1700u);
    // The server sends 1700 bytes at once and the reader asks for 500 at a time: three full
    // blocks, then the remaining 200. Nothing may be lost between calls.
    EXPECT_EQ(sizes, (std::vector<int>{500, 500, 500, 200}));
    win::closesocket(s);
}

// 3 MiB in a single send must be accepted whole, so send has to go on until the last byte is taken
// instead of reporting a part.
TEST_F(Sockets, LongRequestIsSentWhole) {
    const std::string request(3 * 1024 * 1024, 'r');
    ScriptedServer server(Script().awaitClientClose());
    win::SOCKET s = ConnectTo(server.port());
    EXPECT_EQ(win::send(s, request.data(), static_cast<int>(request.size()), 0),
              static_cast<int>(request.size()));
    win::closesocket(s);
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    // The server reads on its own side, so the bytes may still be arriving after closesocket. This
    // polls for up to 200 x 10 ms, 2 seconds, and the check below decides.
    for (int i = 0; i < 200 && server.received()[0].size() < request.size(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(server.received()[0].size(), request.size());
}

TEST_F(Sockets, RefusedConnectionReportsConnRefused) {
    std::uint16_t port;
    {
        // Lives just long enough to learn a port number. Once the scope ends nothing listens
        // there, so the connect below is refused.
        ScriptedServer closed{Script()};
        port = closed.port();
    }
    win::SOCKET s = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    win::sockaddr_in address{};
    address.sin_family = win::AF_INET;
    address.sin_port = win::htons(port);
    address.sin_addr.s_addr = win::inet_addr("127.0.0.1");
    EXPECT_EQ(win::connect(s, reinterpret_cast<win::sockaddr*>(&address), sizeof address),
              win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAECONNREFUSED);
    win::closesocket(s);
}

TEST_F(Sockets, CancelInTheHookEndsAWaitingReceive) {
    ScriptedServer server(Script().stall());
    win::SOCKET s = ConnectTo(server.port());
    bool blockingSeen = false;
    SetHookAction([&](int call) {
        // Overwritten on each call, so the check afterwards reflects the call that cancelled.
        blockingSeen = win::WSAIsBlocking() == win::TRUE;
        if (call == 5) {
            EXPECT_EQ(win::WSACancelBlockingCall(), 0);
        }
    });
    char block[500];
    EXPECT_EQ(win::recv(s, block, sizeof block, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEINTR);
    EXPECT_TRUE(blockingSeen);
    EXPECT_FALSE(win::WSAIsBlocking());
    // With no wait in progress there is nothing to cancel, and the call fails with WSAEINVAL.
    EXPECT_EQ(win::WSACancelBlockingCall(), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEINVAL);
    win::closesocket(s);
}

// A wait keeps the program answering, and does so at a frame's pace: the
// hook runs many times in a quarter second, but not once per poll slice.
TEST_F(Sockets, AWaitingReceiveRunsTheHookAtAFramesPace) {
    ScriptedServer server(Script().stall());
    win::SOCKET s = ConnectTo(server.port());
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration waited{};
    SetHookAction([&](int) {
        // Stored on every turn, so after the cancel it holds the time of the last hook call.
        waited = std::chrono::steady_clock::now() - start;
        if (waited >= std::chrono::milliseconds(250))
            win::WSACancelBlockingCall();
    });
    char block[500];
    EXPECT_EQ(win::recv(s, block, sizeof block, 0), win::SOCKET_ERROR);
    // Counts 16 ms frames in the time waited. At 250 ms that is 15, so at most 17 hook calls are
    // allowed.
    const auto frames = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() / 16;
    EXPECT_GE(hookCalls, 4);
    EXPECT_LE(hookCalls, frames + 2);
    win::closesocket(s);
}

TEST_F(Sockets, CancelAndCloseFromTheHookLeaveTheOldValueStale) {
    ScriptedServer server(Script().stall());
    win::SOCKET s = ConnectTo(server.port());
    SetHookAction([s](int call) {
        if (call != 3)
            return;
        // The cancel comes first, then the socket is closed while its recv is still on the stack
        // below. The recv must still return WSAEINTR.
        win::WSACancelBlockingCall();
        const int on = 1;
        EXPECT_EQ(win::setsockopt(s, win::SOL_SOCKET, win::SO_DONTLINGER,
                                  reinterpret_cast<const char*>(&on), sizeof on),
                  0);
        EXPECT_EQ(win::closesocket(s), 0);
    });
    char block[500];
    EXPECT_EQ(win::recv(s, block, sizeof block, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEINTR);
    // Opened right after the close, when the freed slot is most likely to be taken again. It must
    // get a different value, or the old one would reach the new socket.
    win::SOCKET reused = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    EXPECT_NE(reused, s);
    EXPECT_EQ(win::closesocket(s), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAENOTSOCK);
    EXPECT_EQ(win::recv(s, block, sizeof block, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::closesocket(reused), 0);
}

TEST_F(Sockets, SecondBlockingCallFromTheHookIsRefused) {
    ScriptedServer server(Script().readRequest().pause(100ms).send("late"));
    win::SOCKET s = ConnectTo(server.port());
    ASSERT_EQ(win::send(s, "\r\n", 2, 0), 2);
    int nestedError = 0;
    // Starts as a non-null dummy that is never followed, so a null afterwards proves the nested
    // lookup ran and failed.
    win::hostent* nestedEntry = reinterpret_cast<win::hostent*>(1);
    SetHookAction([&](int call) {
        if (call != 1)
            return;
        char block[10];
        EXPECT_EQ(win::recv(s, block, sizeof block, 0), win::SOCKET_ERROR);
        nestedError = win::WSAGetLastError();
        // Even a dotted address, which needs no waiting, is refused while another blocking call is
        // under way.
        nestedEntry = win::gethostbyname("127.0.0.1");
    });
    EXPECT_EQ(ReceiveAll(s), "late");
    EXPECT_EQ(nestedError, win::WSAEINPROGRESS);
    EXPECT_EQ(nestedEntry, nullptr);
    win::closesocket(s);
}

TEST_F(Sockets, OptionsAndArguments) {
    win::SOCKET s = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    const int on = 1;
    EXPECT_EQ(
        win::setsockopt(s, win::SOL_SOCKET, 0x0004, reinterpret_cast<const char*>(&on), sizeof on),
        win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAENOPROTOOPT);
    // The value is an int but the length given is 2, too short to hold it, so the answer is
    // WSAEFAULT.
    EXPECT_EQ(win::setsockopt(s, win::SOL_SOCKET, win::SO_DONTLINGER,
                              reinterpret_cast<const char*>(&on), 2),
              win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEFAULT);
    EXPECT_EQ(win::socket(7, win::SOCK_STREAM, 0), win::INVALID_SOCKET);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAEAFNOSUPPORT);
    EXPECT_EQ(win::recv(0, nullptr, 0, 0), win::SOCKET_ERROR);
    EXPECT_EQ(win::WSAGetLastError(), win::WSAENOTSOCK);
    // 70 is 0x0046, and swapping its two bytes gives 0x4600 on a little-endian machine.
    EXPECT_EQ(win::htons(70), 0x4600);
    EXPECT_EQ(win::ntohl(win::htonl(0x01020304u)), 0x01020304u);
    win::closesocket(s);
}

}  // namespace
