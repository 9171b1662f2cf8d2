// The README tour's script, run as docs/tour/make-tour.sh runs it (the
// built program, headless, on gophernicus serving docs/tour/burrow), with
// its pictures written to a scratch directory: every step of the tour must
// still work and every picture must be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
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

TEST(Tour, EveryStepOfTheReadmeTourWorksAndMakesItsPicture) {
    ScratchDirectory home;
    const fs::path burrow = fs::path(home.path()) / "burrow";
    CopyWorldReadable(TUNNELIX_SOURCE_DIR "/docs/tour/burrow", burrow);
    GopherServerProcess server(burrow.string());
    ASSERT_TRUE(server.running()) << server.error();
    ScratchDirectory::Write(home.inConfig("tunnelix.ini"),
                            ScratchDirectory::Read(TUNNELIX_SOURCE_DIR "/docs/tour/tunnelix.ini"));

    const std::string pictures = home.path() + "/pictures/";
    fs::create_directories(pictures);
    const std::string original =
        ScratchDirectory::Read(TUNNELIX_SOURCE_DIR "/docs/tour/tour.script");
    const std::string script =
        std::regex_replace(original, std::regex("screenshot docs/"), "screenshot " + pictures);
    ASSERT_NE(script, original);
    const std::string scriptPath = home.path() + "/tour.script";
    ScratchDirectory::Write(scriptPath, script);

    e2e::Environment env = e2e::CurrentEnvironment();
    env.erase("TUNNELIX_HEADLESS");
    env["TUNNELIX_HOST"] = "headless";
    env["TUNNELIX_SCRIPT"] = scriptPath;
    env["TUNNELIX_OPEN_COMMAND"] = "true";
    env["HOME"] = home.path();
    env["XDG_CONFIG_HOME"] = home.path() + "/config";
    env["XDG_DOWNLOAD_DIR"] = home.path() + "/downloads";
    const e2e::ChildResult run = e2e::RunChild(
        {TUNNELIX_PROGRAM_PATH, "-NTour", "-H127.0.0.1", "-P" + std::to_string(server.port())}, env,
        kRunLimit);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::regex picture("screenshot docs/(tour-[a-z]+\\.png)");
    int made = 0;
    for (auto it = std::sregex_iterator(original.begin(), original.end(), picture);
         it != std::sregex_iterator(); ++it, ++made) {
        win::Surface shot;
        EXPECT_TRUE(win::gdi::ReadPng((pictures + (*it)[1].str()).c_str(), &shot)) << (*it)[1];
        EXPECT_EQ(shot.width, 640);
        EXPECT_EQ(shot.height, 460);
    }
    EXPECT_GE(made, 9) << "start, browse, view, history, save, bookmarks, search, found, connect";
}

}  // namespace
}  // namespace servers
