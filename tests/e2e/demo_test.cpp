// The demo program run whole: under Xvfb with the SDL2 presenter, and
// headless, each driven by a TUNNELIX_SCRIPT file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_screen.h"

namespace e2e {
namespace {

constexpr std::chrono::seconds kRunLimit{120};
constexpr std::uint32_t kRed = 0xFF0000;

class DemoTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tunnelix-e2e-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "config");
        env_ = CurrentEnvironment();
        env_.erase("TUNNELIX_HEADLESS");
        env_.erase("TUNNELIX_SCALE");
        env_.erase("GDK_SCALE");
        env_["XDG_CONFIG_HOME"] = (dir_ / "config").string();
        env_["HOME"] = dir_.string();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string writeScript(const std::string& text) {
        const std::string path = (dir_ / "demo.script").string();
        std::ofstream(path) << text;
        env_["TUNNELIX_SCRIPT"] = path;
        return path;
    }

    ChildResult runDemo() { return RunChild({TUNNELIX_DEMO_PATH}, env_, kRunLimit); }

    std::string shot() const { return (dir_ / "shot.png").string(); }

    std::filesystem::path dir_;
    Environment env_;
};

// Clicks at (300, 250) on the screen, inside the demo's client area, where
// the demo then paints a red marker.
std::string DriveDemoScript(const std::string& screenshot) {
    return "# The demo shows the last click and key on its lines 101 and 102.\n"
           "wait-window \"Tunnelix demo\"\n"
           "expect-text 101 \"No click or key yet\"\n"
           "click 300 250\n"
           "expect-text 101 \"Click at *\"\n"
           "key Ctrl+B\n"
           "expect-text 101 \"Key: Ctrl+B\"\n"
           "type hello\n"
           "key Backspace\n"
           "expect-text 102 \"Typed: hell\"\n"
           "screenshot " +
           screenshot +
           "\n"
           "close\n";
}

void ExpectDemoScreen(const std::string& path) {
    win::Surface screen;
    ASSERT_TRUE(win::gdi::ReadPng(path.c_str(), &screen)) << path;
    ASSERT_GE(screen.width, 640);
    ASSERT_GE(screen.height, 480);
    EXPECT_EQ(screen.at(300, 250), kRed);
    EXPECT_EQ(screen.at(302, 252), kRed);
    // The title is dark text on the window's background: both occur in its band.
    const std::uint32_t background = screen.at(520, 120);
    int dark = 0;
    for (int y = 60; y < 100; ++y) {
        for (int x = 50; x < 200; ++x) {
            const std::uint32_t p = screen.at(x, y);
            dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        }
    }
    EXPECT_GT(dark, 40) << "no title text painted";
    // Outside the demo window the desktop shows, in another colour.
    EXPECT_NE(screen.at(screen.width - 5, screen.height - 5), background);
}

// Where the demo's desktop pixel (x, y) appears on the X screen: the host
// window is centred and, with no window manager, undecorated.
bool ShownOnX(const win::Surface& x, const win::Surface& desktop, int px, int py) {
    const int left = (x.width - desktop.width) / 2;
    const int top = (x.height - desktop.height) / 2;
    return x.at(left + px, top + py) == desktop.at(px, py);
}

bool WaitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST_F(DemoTest, RunsUnderXvfbWithTheSdlPresenterDrivenByItsScript) {
    VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.running()) << display.problem();
    env_["DISPLAY"] = display.name();
    env_.erase("WAYLAND_DISPLAY");
    env_["TUNNELIX_HOST"] = "sdl2";  // a window or a failure, never a quiet fallback
    // The X and D-Bus client libraries SDL loads keep a few allocations
    // until exit and are unloaded before LeakSanitizer reports, so it cannot
    // tell them from ours: leaks are checked by the headless run of the same
    // script below.
    env_["ASAN_OPTIONS"] =
        env_["ASAN_OPTIONS"] + (env_["ASAN_OPTIONS"].empty() ? "" : ":") + "detect_leaks=0";
    // The script lingers after its screenshot so the X screen can be read.
    std::string script = DriveDemoScript(shot());
    script.insert(script.rfind("close\n"), "sleep 4000\n");
    writeScript(script);
    RunningChild demo({TUNNELIX_DEMO_PATH}, env_);
    ASSERT_TRUE(demo.started());
    const bool shotWritten = WaitForFile(shot(), std::chrono::seconds(60));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    win::Surface onX;
    const bool captured = CaptureXScreen(display.name(), &onX);
    const ChildResult run = demo.wait(kRunLimit);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(shotWritten);
    ExpectDemoScreen(shot());

    // The presenter showed that same screen in its window.
    ASSERT_TRUE(captured);
    win::Surface desktop;
    ASSERT_TRUE(win::gdi::ReadPng(shot().c_str(), &desktop));
    ASSERT_LE(desktop.width, onX.width);
    ASSERT_LE(desktop.height, onX.height);
    for (const auto& [px, py] : {std::pair{300, 250}, std::pair{60, 90}, std::pair{5, 5},
                                 std::pair{desktop.width - 1, desktop.height - 1}}) {
        EXPECT_TRUE(ShownOnX(onX, desktop, px, py)) << "desktop pixel " << px << "," << py;
    }
}

TEST_F(DemoTest, RunsHeadlessWithTheSameScript) {
    env_["TUNNELIX_HOST"] = "headless";
    writeScript(DriveDemoScript(shot()));
    const ChildResult run = runDemo();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectDemoScreen(shot());
}

TEST_F(DemoTest, AFailedExpectationIsReportedAndTheExitStatusIsNonZero) {
    env_["TUNNELIX_HOST"] = "headless";
    const std::string script = writeScript(
        "wait-window \"Tunnelix demo\"\n"
        "expect-text 101 \"Key: Q\"\n"
        "expect-text 101 \"No click*\"\n");
    const ChildResult run = runDemo();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(script + ":2: text is \"No click or key yet\", expected \"Key: Q\""),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(script + ":3:"), std::string::npos) << run.output;
}

TEST_F(DemoTest, AMalformedScriptIsRefusedBeforeTheProgramStarts) {
    env_["TUNNELIX_HOST"] = "headless";
    const std::string script = writeScript("idle\nclick here\n");
    const ChildResult run = runDemo();
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(script + ":2: wrong arguments for click"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace e2e
