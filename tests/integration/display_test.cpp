// The built program as a user runs it: under Xvfb with the SDL2 presenter,
// on gophernicus serving the burrow, driven by a TUNNELIX_SCRIPT that opens
// a directory, goes back and opens the Bookmarks pop-up. The screenshots
// must show the menu's rows and the status bar's text, and the X screen
// must show what the program drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_screen.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/served_tree.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace servers {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kRunLimit{120};
// Where the settings file puts the main window on the 800 x 600 desktop.
constexpr int kLeft = 40;
constexpr int kTop = 30;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The status bar's height inside the frame; its text starts near its left end.
constexpr int kStatusBarHeight = 42;

bool Dark(std::uint32_t p) {
    return ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
}

int DarkPixels(const win::Surface& s, int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            dark += Dark(s.at(x, y));
    return dark;
}

// Bands of rows holding text in the list, counted top to bottom.
int TextBands(const win::Surface& s, int y0, int y1) {
    int bands = 0;
    bool inBand = false;
    for (int y = y0; y <= y1; ++y) {
        const bool text = DarkPixels(s, kLeft + 40, y, kLeft + 400, y) > 0;
        bands += text && !inBand;
        inBand = text;
    }
    return bands;
}

bool WaitForFile(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST(RealDisplay, BrowsesGophernicusUnderXvfbWithTheSdlPresenter) {
    ServedTree tree;
    ASSERT_TRUE(tree.ready());
    GopherServerProcess server(tree.root().string());
    ASSERT_TRUE(server.running()) << server.error();
    e2e::VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.running()) << display.problem();
    ScratchDirectory home;
    ScratchDirectory::Write(home.inConfig("tunnelix.ini"),
                            "[Defaults]\nInitialX=" + std::to_string(kLeft) + "\nInitialY=" +
                                std::to_string(kTop) + "\nInitialWidth=" + std::to_string(kWidth) +
                                "\nInitialHeight=" + std::to_string(kHeight) + "\nState=1\n");
    const std::string browsed = home.path() + "/browsed.png";
    const std::string popup = home.path() + "/popup.png";
    const std::string script = home.path() + "/walk.script";
    // Rows of the top menu: two info lines, then Documents.
    ScratchDirectory::Write(script,
                            "wait-window \"Burrow\"\n"
                            "resize 800 600\n"
                            "key Down Down Down\n"
                            "key Enter\n"
                            "wait-window \"Documents\"\n"
                            "key Ctrl+B\n"
                            "wait-window \"Burrow\"\n"
                            "screenshot " +
                                browsed +
                                "\n"
                                "key Alt+B\n"
                                "wait-class #32768\n"
                                "screenshot " +
                                popup +
                                "\n"
                                "sleep 3000\n"
                                "key Esc Esc\n"
                                "close\n");

    e2e::Environment env = e2e::CurrentEnvironment();
    env.erase("TUNNELIX_HEADLESS");
    env.erase("TUNNELIX_SCALE");
    env.erase("GDK_SCALE");
    env.erase("WAYLAND_DISPLAY");
    env["DISPLAY"] = display.name();
    env["TUNNELIX_HOST"] = "sdl2";
    env["TUNNELIX_SCRIPT"] = script;
    env["HOME"] = home.path();
    env["XDG_CONFIG_HOME"] = home.path() + "/config";
    // The X client libraries that SDL loads keep allocations LeakSanitizer
    // cannot tell from ours; the headless walks check for leaks.
    env["ASAN_OPTIONS"] =
        env["ASAN_OPTIONS"] + (env["ASAN_OPTIONS"].empty() ? "" : ":") + "detect_leaks=0";
    e2e::RunningChild program(
        {TUNNELIX_PROGRAM_PATH, "-NBurrow", "-H127.0.0.1", "-P" + std::to_string(server.port())},
        env);
    ASSERT_TRUE(program.started());
    const bool popupShot = WaitForFile(popup, std::chrono::seconds(60));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    win::Surface onX;
    const bool captured = e2e::CaptureXScreen(display.name(), &onX);
    const e2e::ChildResult run = program.wait(kRunLimit);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(popupShot) << run.output;

    win::Surface shot;
    ASSERT_TRUE(win::gdi::ReadPng(browsed.c_str(), &shot));
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    const int barTop = kTop + kHeight - kStatusBarHeight;
    EXPECT_GT(DarkPixels(shot, kLeft + 10, barTop, kLeft + kWidth / 2, kTop + kHeight - 8), 200)
        << "the status bar shows its text";
    EXPECT_GE(TextBands(shot, kTop + 45, barTop - 2), 7)
        << "the menu's rows: five entries and the server's footer";
    EXPECT_GT(DarkPixels(shot, kLeft + 10, kTop + 45, kLeft + kWidth - 10, barTop - 2), 3000);

    win::Surface withPopup;
    ASSERT_TRUE(win::gdi::ReadPng(popup.c_str(), &withPopup));
    int changed = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i)
        changed += shot.pixels[i] != withPopup.pixels[i];
    EXPECT_GT(changed, 2000) << "the Bookmarks pop-up is drawn over the window";

    // The presenter showed that screen: the X server holds the same pixels,
    // in the host window (undecorated without a window manager) that sits
    // centred at first and at the origin once resized.
    ASSERT_TRUE(captured);
    ASSERT_GE(onX.width, withPopup.width);
    ASSERT_GE(onX.height, withPopup.height);
    int fewest = -1;
    for (const auto& [left, top] :
         {std::pair{0, 0},
          std::pair{(onX.width - withPopup.width) / 2, (onX.height - withPopup.height) / 2}}) {
        int differing = 0;
        for (int y = 0; y < withPopup.height; y += 3)
            for (int x = 0; x < withPopup.width; x += 3)
                differing += onX.at(left + x, top + y) != withPopup.at(x, y);
        fewest = fewest < 0 ? differing : std::min(fewest, differing);
    }
    EXPECT_EQ(fewest, 0) << "the X screen shows the program's desktop";
}

}  // namespace
}  // namespace servers
