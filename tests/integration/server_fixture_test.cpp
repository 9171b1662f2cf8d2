// The served burrow and the two servers, read with a bare socket: what each
// server really sends for the same tree, so the walks through the program
// know what they are looking at.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/integration/servers/real_server.h"
#include "tests/integration/servers/served_tree.h"

namespace servers {
namespace {

// Sends one request and collects the reply until the server closes the connection, which is how a
// plain gopher reply ends. A failed connect or short send yields an empty string, so the caller
// sees it as a failed expectation on the content.
std::string Ask(std::uint16_t port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // could end the whole test program.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char block[4096];
        // Appending by count keeps zero bytes, which the byte-for-byte test relies on. Both 0
        // (closed) and -1 (error) end the loop.
        for (ssize_t got; (got = ::recv(fd, block, sizeof block, 0)) > 0;)
            reply.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return reply;
}

// Each test gets its own tree and server. Members are destroyed in reverse order, so server_ goes
// before the tree_ it was started on; keep them declared this way round.
class ServerFixture : public testing::TestWithParam<ServerKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.ready());
        server_ = StartServer(GetParam(), tree_.root());
        ASSERT_TRUE(server_->running()) << server_->error();
    }
    std::string ask(const std::string& request) { return Ask(server_->port(), request); }

    ServedTree tree_;
    std::unique_ptr<RealServer> server_;
};

TEST_P(ServerFixture, ServesTheTopMenuWithItsInfoLinesAndEntries) {
    const std::string menu = ask("\r\n");
    EXPECT_NE(menu.find("iWelcome to the Tunnelix integration burrow.\t"), std::string::npos)
        << menu;
    EXPECT_NE(menu.find("1Documents\t/documents\t127.0.0.1\t" + std::to_string(server_->port())),
              std::string::npos)
        << menu;
    EXPECT_NE(menu.find("7Search the burrow\t/cgi-bin/search.sh\t"), std::string::npos) << menu;
}

TEST_P(ServerFixture, RunsTheSearchScriptWithTheWordsAsData) {
    // The tab divides the selector from the search words. A shell that evaluated the words would
    // drop the quotes and expand $HOME, so the echoed line shows whether they stayed data.
    const std::string reply = ask("/cgi-bin/search.sh\tgopher 'quoted' $HOME\r\n");
    // With a start position of 0, rfind can match only at the beginning, making this a prefix
    // check.
    EXPECT_EQ(reply.rfind("iResults for gopher 'quoted' $HOME\tfake\t(NULL)\t0\r\n", 0), 0u)
        << reply;
    EXPECT_NE(reply.find("0Read me\t/documents/readme.txt\t127.0.0.1\t" +
                         std::to_string(server_->port()) + "\r\n"),
              std::string::npos)
        << reply;
}

TEST_P(ServerFixture, ServesTheBigMenuWhole) {
    const std::string menu = ask("/big\r\n");
    EXPECT_NE(menu.find("0" + ServedTree::BigMenuEntry(1) + "\t"), std::string::npos);
    // Finding the last entry as well as the first shows that the menu was not cut short.
    EXPECT_NE(menu.find("0" + ServedTree::BigMenuEntry(kBigMenuEntries) + "\t"), std::string::npos);
}

// gophernicus stops a directory listing at 1,024 entries (a gophermap has
// no limit, which is why the big menu is one); pygopherd lists them all.
TEST_P(ServerFixture, ListsACrowdedDirectoryWholeOnlyOnPygopherd) {
    const std::filesystem::path crowded = tree_ / "crowded";
    std::filesystem::create_directory(crowded);
    // Set explicitly so that the umask does not decide whether the server can read the directory.
    std::filesystem::permissions(
        crowded, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                     std::filesystem::perms::others_exec);
    for (int n = 0; n < 1100; ++n) {
        const std::filesystem::path file = crowded / ("f" + std::to_string(n) + ".txt");
        std::ofstream(file) << n << "\n";
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    }
    const std::string menu = ask("/crowded\r\n");
    int files = 0;
    // The leading tab ties the match to the selector field, so a file's display name is not
    // counted as well.
    for (std::size_t at = menu.find("\t/crowded/f"); at != std::string::npos;
         at = menu.find("\t/crowded/f", at + 1))
        ++files;
    if (GetParam() == ServerKind::Gophernicus) {
        // Its 1,024 directory entries count "." and "..".
        EXPECT_EQ(files, 1022);
    } else {
        EXPECT_EQ(files, 1100);
    }
}

TEST_P(ServerFixture, ServesTheBinaryByteForByte) {
    // Comparing the whole reply also catches an added terminator or a converted line ending.
    EXPECT_EQ(ask("/documents/picture.bin\r\n"), ServedTree::PictureBytes());
}

// The generator's names become part of the test names, so they must be unique and valid there.
INSTANTIATE_TEST_SUITE_P(BothServers, ServerFixture,
                         testing::Values(ServerKind::Gophernicus, ServerKind::Pygopherd),
                         [](const auto& info) { return ServerName(info.param); });

}  // namespace
}  // namespace servers
