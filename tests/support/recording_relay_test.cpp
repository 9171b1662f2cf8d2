// The relay through real loopback sockets: a scripted server's reply comes
// back whole, the request is kept as the client sent it, and a client that
// hangs up early hangs up on the server too.
#include "tests/support/recording_relay.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/loopback_socket.h"
#include "tests/support/scripted_server.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// A client that gives up a receive after five seconds, so a relay that
// keeps a connection open fails the test instead of hanging it.
int Connect(std::uint16_t port) {
    const int fd = ConnectToLoopback(port);
    const timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

// What the server sent until it closed the connection.
std::string ReadToEnd(int fd) {
    std::string reply;
    char buffer[1024];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    return reply;
}

TEST(RecordingRelay, PassesTheReplyOnAndKeepsTheRequest) {
    const std::string reply = "+12\r\n" + std::string(100'000, 'x');
    ScriptedServer server(Script().readRequest().pause(10ms).send(reply));
    RecordingRelay relay;
    relay.forwardTo(server.port());
    for (const std::string request : {"/a\t+text/plain\r\n", "\t!\r\n"}) {
        const int client = Connect(relay.port());
        ASSERT_GE(client, 0);
        ASSERT_TRUE(SendAll(client, request));
        EXPECT_EQ(ReadToEnd(client), reply);
        ::close(client);
    }
    EXPECT_EQ(relay.received(), (std::vector<std::string>{"/a\t+text/plain\r\n", "\t!\r\n"}));
    EXPECT_EQ(server.received(), relay.received());
}

TEST(RecordingRelay, AClientThatHangsUpEndsTheServersConnection) {
    ScriptedServer server(Script().readRequest().send("first block").stall());
    RecordingRelay relay;
    relay.forwardTo(server.port());
    const int client = Connect(relay.port());
    ASSERT_TRUE(SendAll(client, "/big\t!\r\n"));
    char first[11];
    ASSERT_EQ(::recv(client, first, sizeof first, MSG_WAITALL), 11);
    ::close(client);
    // The server plays one connection at a time: the second is answered
    // only if the relay closed the first when its client did.
    server.setScript(Script().readRequest().send("second"));
    const int next = Connect(relay.port());
    ASSERT_TRUE(SendAll(next, "/next\r\n"));
    EXPECT_EQ(ReadToEnd(next), "second");
    ::close(next);
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/big\t!\r\n", "/next\r\n"}));
}

}  // namespace
}  // namespace testsupport
