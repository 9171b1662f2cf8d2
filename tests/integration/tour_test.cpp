// The README tour's scripts, run as docs/tour/make-tour.sh and
// make-gopher-plus.sh run them (the built program, headless, on gophernicus
// or pygopherd serving docs/tour/burrow), with their pictures written to a
// scratch directory: every step of the tour must still work and every
// picture must be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/real_server.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace servers {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kRunLimit{120};

// Everyone may read what is copied; what its owner may run (the burrow's
// search script), everyone may run.
void CopyWorldReadable(const fs::path& from, const fs::path& to) {
    constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kRunnable =
        kReadable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::copy(from, to, fs::copy_options::recursive);
    fs::permissions(to, kRunnable);
    for (const auto& entry : fs::recursive_directory_iterator(to)) {
        const bool runnable = entry.is_directory() || (entry.status().permissions() &
                                                       fs::perms::owner_exec) != fs::perms::none;
        fs::permissions(entry.path(), runnable ? kRunnable : kReadable);
    }
}

// A copy of the tour burrow that a server may serve, with the tour's settings.
class TourHome {
  public:
    TourHome() {
        CopyWorldReadable(TUNNELIX_SOURCE_DIR "/docs/tour/burrow", burrow());
        ScratchDirectory::Write(
            home_.inConfig("tunnelix.ini"),
            ScratchDirectory::Read(TUNNELIX_SOURCE_DIR "/docs/tour/tunnelix.ini"));
        fs::create_directories(pictures());
    }

    fs::path burrow() const { return fs::path(home_.path()) / "burrow"; }
    std::string pictures() const { return home_.path() + "/pictures/"; }

    // Runs docs/tour/<name>.script as its maker does, on the server at port,
    // its pictures written here; the names of the pictures it was to make.
    std::vector<std::string> runScript(const std::string& name, std::uint16_t port) {
        const std::string original =
            ScratchDirectory::Read(TUNNELIX_SOURCE_DIR "/docs/tour/" + name + ".script");
        const std::string script = std::regex_replace(original, std::regex("screenshot docs/"),
                                                      "screenshot " + pictures());
        EXPECT_NE(script, original);
        const std::string scriptPath = home_.path() + "/" + name + ".script";
        ScratchDirectory::Write(scriptPath, script);

        e2e::Environment env = e2e::CurrentEnvironment();
        env.erase("TUNNELIX_HEADLESS");
        env["TUNNELIX_HOST"] = "headless";
        env["TUNNELIX_SCRIPT"] = scriptPath;
        env["TUNNELIX_OPEN_COMMAND"] = "true";
        env["HOME"] = home_.path();
        env["XDG_CONFIG_HOME"] = home_.path() + "/config";
        env["XDG_DOWNLOAD_DIR"] = home_.path() + "/downloads";
        const e2e::ChildResult run = e2e::RunChild(
            {TUNNELIX_PROGRAM_PATH, "-NTour", "-H127.0.0.1", "-P" + std::to_string(port)}, env,
            kRunLimit);
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;

        const std::regex picture("screenshot docs/([a-z-]+\\.png)");
        std::vector<std::string> names;
        for (auto it = std::sregex_iterator(original.begin(), original.end(), picture);
             it != std::sregex_iterator(); ++it)
            names.push_back((*it)[1].str());
        return names;
    }

    void expectPicture(const std::string& name) const {
        win::Surface shot;
        EXPECT_TRUE(win::gdi::ReadPng((pictures() + name).c_str(), &shot)) << name;
        EXPECT_EQ(shot.width, 640);
        EXPECT_EQ(shot.height, 460);
    }

  private:
    ScratchDirectory home_;
};

TEST(Tour, EveryStepOfTheReadmeTourWorksAndMakesItsPicture) {
    TourHome home;
    GopherServerProcess server(home.burrow().string());
    ASSERT_TRUE(server.running()) << server.error();
    const std::vector<std::string> pictures = home.runScript("tour", server.port());
    for (const std::string& picture : pictures)
        home.expectPicture(picture);
    EXPECT_GE(pictures.size(), 9u)
        << "start, browse, view, history, save, bookmarks, search, found, connect";
}

// The Gopher+ step needs a Gopher+ server: pygopherd on the same burrow.
TEST(Tour, TheGopherPlusStepShowsBothDialogsOnPygopherd) {
    TourHome home;
    const std::unique_ptr<RealServer> server = StartServer(ServerKind::Pygopherd, home.burrow());
    ASSERT_TRUE(server->running()) << server->error();
    const std::vector<std::string> pictures = home.runScript("gopher-plus", server->port());
    EXPECT_EQ(pictures, (std::vector<std::string>{"attribute-info.png", "alternate-views.png"}));
    for (const std::string& picture : pictures)
        home.expectPicture(picture);
}

}  // namespace
}  // namespace servers
