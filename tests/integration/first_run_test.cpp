// scripts/run as a new user meets it: the first start without arguments and
// without settings shows the tour burrow served on loopback and stops the
// server when the program closes; with settings or with arguments it starts
// the program alone. The built program stands in for the release build.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "platform/resources/xpm.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/served_tree.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace servers {
namespace {

namespace fs = std::filesystem;

// Longest time one run of the script may take; a run still going after that counts as timed out
// and fails the test.
constexpr std::chrono::seconds kRunLimit{120};
constexpr const char* kFirstStartLine = "First start: the tour burrow";

// EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A file
// that does not parse is recorded as a failure and the icon is returned all the same.
win::res::XpmImage Icon(const char* file) {
    win::res::XpmImage icon;
    win::res::XpmError error;
    EXPECT_TRUE(win::res::ParseXpm(
        ScratchDirectory::Read(std::string(TUNNELIX_SOURCE_DIR "/resources/icons/") + file), &icon,
        &error))
        << error.message;
    return icon;
}

// Transparent icon pixels (alpha 0) match whatever the screen shows there, so the icon is found on
// any background; the others must agree in their 24 colour bits. The whole icon has to lie within
// the screen, which the loops in IconsShown see to.
bool IconAt(const win::Surface& screen, const win::res::XpmImage& icon, int left, int top) {
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::uint32_t want = icon.argb[static_cast<std::size_t>(y) * icon.width + x];
            if ((want >> 24) != 0 && screen.at(left + x, top + y) != (want & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// How often the screen shows the icon, wherever it stands.
int IconsShown(const win::Surface& screen, const win::res::XpmImage& icon) {
    int shown = 0;
    // The bounds include the last position at which the icon still fits: a 32-pixel icon on an
    // 800-pixel-wide screen is tried at x = 0 to 768.
    for (int y = 0; y + icon.height <= screen.height; ++y) {
        for (int x = 0; x + icon.width <= screen.width; ++x)
            shown += IconAt(screen, icon, x, y);
    }
    return shown;
}

// A completed connection is the whole test; nothing is sent. With no listener left, the connection
// on loopback is refused.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A process whose command line names the port: the server or one it forked.
bool ProcessServes(int port) {
    // The comma ends the number, so looking for port 707 does not find a process listening on
    // 7070.
    const std::string listen = "TCP-LISTEN:" + std::to_string(port) + ",";
    std::error_code ignored;
    // Not everything in /proc is a process, and processes may end meanwhile. A cmdline that cannot
    // be opened reads as empty and matches nothing. The arguments in it are separated by NUL
    // bytes, which std::string keeps and find searches past.
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string commandLine{std::istreambuf_iterator<char>(file), {}};
        if (commandLine.find(listen) != std::string::npos)
            return true;
    }
    return false;
}

// False for a missing path as well, so a removed directory does not pass for an empty one.
bool IsEmptyDirectory(const fs::path& path) {
    return fs::is_directory(path) && fs::is_empty(path);
}

// Each test has a scratch home and a temporary directory inside it, so what a run leaves behind
// can be checked without looking at the machine's shared one.
class FirstRun : public testing::Test {
  protected:
    void SetUp() override { fs::create_directories(temporary_); }

    // scripts/run with these arguments, headless, driven by script.
    e2e::ChildResult run(const std::vector<std::string>& arguments, const std::string& script) {
        ScratchDirectory::Write(scriptPath_, script);
        e2e::Environment env = e2e::CurrentEnvironment();
        // A value inherited from the caller must not reach the program beside the host chosen
        // below.
        env.erase("TUNNELIX_HEADLESS");
        env["HOME"] = home_.path();
        env["XDG_CONFIG_HOME"] = home_.path() + "/config";
        env["TMPDIR"] = temporary_.string();
        env["TUNNELIX_HOST"] = "headless";
        env["TUNNELIX_SCRIPT"] = scriptPath_;
        env["TUNNELIX_PROGRAM"] = TUNNELIX_PROGRAM_PATH;
        // The standard command true does nothing and succeeds, so no real viewer or browser starts
        // through this setting.
        env["TUNNELIX_OPEN_COMMAND"] = "true";
        std::vector<std::string> argv{"bash", TUNNELIX_SOURCE_DIR "/scripts/run"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return e2e::RunChild(argv, env, kRunLimit);
    }

    // Must stay the first member: the paths below are initialised from it, and members are
    // initialised in the order they are declared.
    ScratchDirectory home_;
    const fs::path temporary_ = fs::path(home_.path()) / "tmp";
    const std::string scriptPath_ = home_.path() + "/first.script";
    const std::string screenshot_ = home_.path() + "/first.png";
};

TEST_F(FirstRun, WithoutArgumentsOrSettingsItShowsTheTourBurrowAndStopsItsServer) {
    const e2e::ChildResult result = run({},
                                        "wait-window \"Tour\"\n"
                                        "screenshot \"" +
                                            screenshot_ +
                                            "\"\n"
                                            "close\n");
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;

    // The port is known only at run time, so it is taken from the line the script prints. The
    // match has to be asserted, since stoi throws on an empty group.
    std::smatch said;
    ASSERT_TRUE(std::regex_search(
        result.output, said,
        std::regex(std::string(kFirstStartLine) + ", served on gopher://127\\.0\\.0\\.1:([0-9]+)/"
                                                  "[^\n]*gopher\\.floodgap\\.com[^\n]*\n")))
        << result.output;
    const int port = std::stoi(said[1]);

    win::Surface screen;
    ASSERT_TRUE(win::gdi::ReadPng(screenshot_.c_str(), &screen));
    EXPECT_EQ(IconsShown(screen, Icon("251-directory.xpm")), 2) << "Library and Pictures";
    EXPECT_EQ(IconsShown(screen, Icon("250-text-file.xpm")), 1) << "About this burrow";

    // A refused connection alone would miss a process that has stopped listening but still lives;
    // the search of the command lines finds that one.
    EXPECT_FALSE(Accepts(port)) << "the server stopped with the program";
    EXPECT_FALSE(ProcessServes(port));
    EXPECT_TRUE(IsEmptyDirectory(temporary_)) << "the served copy is gone";
}

TEST_F(FirstRun, WithSettingsItStartsTheProgramAlone) {
    // The settings file is the only difference from the test above: there are no arguments here
    // either.
    ScratchDirectory::Write(home_.inConfig("tunnelix.ini"), "[Defaults]\nConnect=FALSE\n");
    const e2e::ChildResult result = run({}, "wait-status \"No connection in place\"\nclose\n");
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find(kFirstStartLine), std::string::npos) << result.output;
    EXPECT_TRUE(IsEmptyDirectory(temporary_));
}

// No settings are written here, so the arguments alone must keep the tour away. The caption
// "Passed" comes from -N and shows that they reached the program.
TEST_F(FirstRun, ArgumentsGoToTheProgramAndNoBurrowIsServed) {
    ServedTree tree;
    ASSERT_TRUE(tree.ready());
    GopherServerProcess server(tree.root().string());
    ASSERT_TRUE(server.running()) << server.error();
    const e2e::ChildResult result =
        run({"-NPassed", "-H127.0.0.1", "-P" + std::to_string(server.port())},
            "wait-window \"Passed\"\nclose\n");
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find(kFirstStartLine), std::string::npos) << result.output;
    EXPECT_TRUE(IsEmptyDirectory(temporary_));
}

}  // namespace
}  // namespace servers
