// The CSO test server through a real loopback socket, read by the
// engine's CSO readers in 500-byte receives as the transaction reads.
#include "tests/support/cso_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "gopher/cso_answer_writer.h"
#include "gopher/cso_fields_reader.h"
#include "gopher/cso_query.h"

namespace testsupport {
namespace {

// Three records against a limit of 2 matches, so both Smiths fit and a query matching everybody is
// refused. The fields differ on purpose: name alone is Indexed, phone is Public but not Default,
// and ssn is neither, so the tests can tell the attributes apart.
CsoDirectory Campus() {
    return {{{1, "name", "max 64 Indexed Lookup Public Default", "Full name"},
             {2, "email", "max 64 Lookup Public Default", "Electronic mail address"},
             {3, "phone", "max 32 Lookup Public", "Office telephone"},
             {4, "ssn", "max 16", "Never shown"}},
            {{{"name", "Smith, Jo"}, {"email", "jo@example.org"}, {"phone", "555-0101"}},
             {{"name", "Smith, Al"}, {"email", "al@example.org"}, {"phone", "555-0102"}},
             {{"name", "Jones, Pat"}, {"email", "pat@example.org"}, {"phone", "555-0103"}}},
            2,
            "\n"};
}

// A client that receives at most 500 bytes at a time and never waits long.
class Client {
  public:
    explicit Client(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Two seconds without data make a receive return -1, so a server that fails to answer
        // fails the test instead of hanging it.
        timeval wait{2, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(fd_); }

    bool connected() const { return connected_; }
    bool send(std::string_view line) { return SendAll(fd_, line); }
    // As the transaction's receive: bytes, 0 at close, -1 on error.
    int receive(std::string& block) {
        char bytes[500];
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, 0);
        // The count is checked before the cast: -1 turned into a size_t would be an enormous
        // length. On close or error the block ends up empty.
        block.assign(bytes, n > 0 ? static_cast<std::size_t>(n) : 0u);
        return static_cast<int>(n);
    }
    // Nothing more arrives and the server has not closed.
    bool quietAndOpen(int milliseconds) {
        pollfd ready{fd_, POLLIN, 0};
        // poll returns 0 only when the time runs out. Waiting bytes and a closed connection both
        // make the socket readable, so either gives a nonzero result.
        return ::poll(&ready, 1, milliseconds) == 0;
    }

  private:
    int fd_;
    bool connected_ = false;
};

// Feeds received blocks to reader until it is done or the reply ends.
template <typename Feed>
int ReceiveInto(Client& client, Feed feed) {
    int blocks = 0;
    std::string block;
    while (client.receive(block) > 0) {
        ++blocks;
        // Leaving as soon as feed returns false matters on a connection the server keeps open,
        // where one more receive would sit out the two-second time-out.
        if (!feed(block))
            break;
    }
    return blocks;
}

TEST(CsoServer, FieldsThenQueryOnOneConnection) {
    CsoServer server(Campus());
    Client client(server.port());
    ASSERT_TRUE(client.connected());

    ASSERT_TRUE(client.send(CsoFieldsRequestLine()));
    CsoField* head = NewCsoFieldList();
    CsoFieldsReader fields(head);
    ReceiveInto(client, [&](std::string_view block) { return fields.feed(block); });
    EXPECT_TRUE(fields.complete());
    std::string names;
    // The walk starts at head->next because the head node carries no field itself. A plus marks a
    // public field, a minus one that is not.
    for (const CsoField* f = head->next; f; f = f->next)
        names += std::string(f->name.view()) + (f->isPublic ? "+ " : "- ");
    ReleaseCsoFieldList(head);
    EXPECT_EQ(names, "name+ email+ phone+ ssn- ");

    // "jo" occurs in "Smith, Jo" and, ignoring case, in "Jones, Pat": two matches, exactly the
    // limit. Jones is the third record but is numbered 2, since the reply counts matches. The
    // server ends its lines with LF and the expected answer has CR LF, which the writer puts in.
    const CsoCriterion criterion{"name", CsoMatch::Contains, "jo"};
    const std::string_view returned[] = {"name", "phone"};
    const std::string query = CsoQueryLine({&criterion, 1}, false, returned);
    ASSERT_TRUE(client.send(query));
    CsoAnswerWriter writer;
    std::string answer;
    ReceiveInto(client, [&](std::string_view block) { return writer.feed(block, answer); });
    EXPECT_TRUE(writer.complete());
    EXPECT_EQ(answer,
              "-200:1:name: Smith, Jo\r\n-200:1:phone: 555-0101\r\n"
              "-200:2:name: Jones, Pat\r\n-200:2:phone: 555-0103\r\n200:Ok.\r\n");

    // Real servers wait for the next command rather than closing.
    EXPECT_TRUE(client.quietAndOpen(100));
    // Both commands went over one connection, so the log holds a single string with the requests
    // back to back.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0], "fields\r\n" + query);
}

TEST(CsoServer, ClosingLineEndingOnByte500EndsTheReplyOnAnOpenConnection) {
    CsoDirectory directory = Campus();
    directory.fields.resize(1);
    const std::size_t size = CsoReply(directory, "fields").size();
    // The description appears once in the reply, so each dot adds one byte. With one field the
    // reply is 49 + 22 + 8 = 79 bytes, and 421 dots bring it to 500.
    directory.fields[0].description += std::string(500 - size, '.');
    ASSERT_EQ(CsoReply(directory, "fields").size(), 500u);
    // The reply fills the client's 500-byte receive exactly and the connection stays open, so
    // neither a short block nor a close marks the end. The reader has to recognise the closing
    // line itself.
    CsoServer server(directory, {{500}, false});
    Client client(server.port());
    ASSERT_TRUE(client.send("fields\r\n"));

    CsoField* head = NewCsoFieldList();
    CsoFieldsReader fields(head);
    const int blocks =
        ReceiveInto(client, [&](std::string_view block) { return fields.feed(block); });
    EXPECT_EQ(blocks, 1);
    EXPECT_TRUE(fields.complete());
    ASSERT_NE(head->next, nullptr);
    EXPECT_EQ(head->next->name.view(), "name");
    ReleaseCsoFieldList(head);
    EXPECT_TRUE(client.quietAndOpen(100));
}

TEST(CsoServer, SplitsAReplyWhereAsked) {
    // The offsets count from the start of the reply, so 10 and 30 give pieces of 10 and 20 bytes.
    CsoServer server(Campus(), {{10, 30}, false});
    Client client(server.port());
    ASSERT_TRUE(client.send("fields\n"));
    std::string first, second;
    ASSERT_EQ(client.receive(first), 10);
    ASSERT_EQ(client.receive(second), 20);
    EXPECT_EQ(first + second, CsoReply(Campus(), "fields").substr(0, 30));
}

TEST(CsoServer, ClosesAfterItsReplyWhenAsked) {
    CsoServer server(Campus(), {{}, true});
    Client client(server.port());
    ASSERT_TRUE(client.send(QuickCsoQueryLine("nobody")));
    std::string reply, block;
    while (client.receive(block) > 0)
        reply += block;
    EXPECT_EQ(reply, "501:No matches to your query.\n");
    // The loop above also ends when a receive times out with -1. Only a closed connection gives 0
    // here, so this is what proves the close.
    EXPECT_EQ(client.receive(block), 0);
}

TEST(CsoReply, AnswersEachCommand) {
    const CsoDirectory campus = Campus();
    const struct {
        const char* request;
        const char* reply;
    } cases[] = {
        {"query name =smith",
         "-200:1:name: Smith, Jo\n-200:1:email: jo@example.org\n"
         "-200:2:name: Smith, Al\n-200:2:email: al@example.org\n200:Ok.\n"},
        {"query name=jones* return phone ", "-200:1:phone: 555-0103\n200:Ok.\n"},
        {"query pat", "-200:1:name: Jones, Pat\n-200:1:email: pat@example.org\n200:Ok.\n"},
        {"query name=nobody", "501:No matches to your query.\n"},
        {"query name=*", "502:Too many entries to print.\n"},
        {"query phone=555*", "507:No indexed field in query.\n"},
        {"query colour=red", "507:No indexed field in query.\n"},
        {"quit", "200:Bye!\n"},
        {"status", "598:status:Command unknown.\n"},
    };
    // The cases share one directory. Without a return list the Default fields come back, so phone
    // is left out. "name=*" matches three records, over the limit of 2. An unindexed field and an
    // unknown one both get 507.
    for (const auto& c : cases)
        EXPECT_EQ(CsoReply(campus, c.request), c.reply) << c.request;
}

TEST(CsoReply, FieldsTwoLinesEach) {
    CsoDirectory directory = Campus();
    directory.fields.resize(2);
    // The chosen line end must close every line of the reply, the final 200 included.
    directory.lineEnd = "\r\n";
    EXPECT_EQ(CsoReply(directory, "fields"),
              "-200:1:name:max 64 Indexed Lookup Public Default\r\n-200:1:name:Full name\r\n"
              "-200:2:email:max 64 Lookup Public Default\r\n"
              "-200:2:email:Electronic mail address\r\n200:Ok.\r\n");
}

}  // namespace
}  // namespace testsupport
