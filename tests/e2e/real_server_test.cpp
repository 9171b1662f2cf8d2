// The installed program as a user starts it: the tunnelix binary, headless,
// on gophernicus serving the test burrow, driven by the README picture's
// own script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds kRunLimit{120};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RealServerTest, BrowsesTheBurrowForwardAndBackAndTakesTheReadmePicture) {
    GopherServerProcess server(TUNNELIX_GOPHER_TREE);
    ASSERT_TRUE(server.running()) << server.error();
    ScratchDirectory home;

    // The README's script, writing its picture here instead of into docs/.
    std::string script = ReadFile(TUNNELIX_SOURCE_DIR "/docs/tunnelix.script");
    const std::string picture = home.path() + "/tunnelix.png";
    const std::string docsPicture = "screenshot docs/tunnelix.png";
    ASSERT_NE(script.find(docsPicture), std::string::npos);
    script.replace(script.find(docsPicture), docsPicture.size(), "screenshot " + picture);
    const std::string scriptPath = home.path() + "/tunnelix.script";
    ScratchDirectory::Write(scriptPath, script);

    Environment env = CurrentEnvironment();
    env.erase("TUNNELIX_HEADLESS");
    env["TUNNELIX_HOST"] = "headless";
    env["TUNNELIX_SCRIPT"] = scriptPath;
    env["HOME"] = home.path();
    env["XDG_CONFIG_HOME"] = home.path() + "/config";
    const ChildResult run = RunChild({TUNNELIX_PROGRAM_PATH, "-NTest-burrow", "-H127.0.0.1",
                                      "-P" + std::to_string(server.port())},
                                     env, kRunLimit);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;

    win::Surface screen;
    ASSERT_TRUE(win::gdi::ReadPng(picture.c_str(), &screen));
    EXPECT_EQ(screen.width, 700);
    EXPECT_EQ(screen.height, 620);
    const std::string settings = ScratchDirectory::Read(home.inConfig("tunnelix.ini"));
    EXPECT_NE(settings.find("Connect=TRUE\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("InitialHeight=482\n"), std::string::npos)
        << "the dragged size is saved\n"
        << settings;
}

}  // namespace
}  // namespace e2e
