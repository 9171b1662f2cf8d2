#include "platform/automation/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/automation/window_query.h"
#include "platform/gdi/png.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"

namespace win::automation {
namespace {

constexpr int kPanelId = 7;

LRESULT PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SetWindowText(window, "clicked");
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 'Q') {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_CHAR && wParam >= ' ') {
        const std::string text = WindowText(window) + static_cast<char>(wParam);
        SetWindowText(window, text.c_str());
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class ScriptRunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASS frame;
            frame.lpfnWndProc = FrameProc;
            frame.lpszClassName = "RunnerFrame";
            WNDCLASS panel;
            panel.lpfnWndProc = PanelProc;
            panel.lpszClassName = "RunnerPanel";
            return RegisterClass(&frame) != 0 && RegisterClass(&panel) != 0;
        }();
        ASSERT_TRUE(registered);
        frame_ = CreateWindow("RunnerFrame", "Runner", WS_OVERLAPPEDWINDOW, 20, 20, 320, 240,
                              nullptr, nullptr, nullptr, nullptr);
        panel_ = CreateWindow("RunnerPanel", "idle", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, frame_,
                              reinterpret_cast<HMENU>(kPanelId), nullptr, nullptr);
        ASSERT_NE(panel_, nullptr);
        ShowWindow(frame_, SW_SHOWNORMAL);
        UpdateWindow(frame_);
        dir_ = std::filesystem::temp_directory_path() /
               ("tunnelix-runner-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs script text against the window; returns the failure count.
    int Run(const std::string& text) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(ParseScript(text, "t.script", &script, &error)) << error.reason;
        EXPECT_TRUE(CheckScript(script, &error)) << error.line << ": " << error.reason;
        presenter::HeadlessHost host;
        Driver driver(host);
        int failures = -1;
        driver.start([&](Driver& d) {
            d.setTimeout(2000);
            ScriptRunner runner(d, script, errors_);
            failures = runner.run();
        });
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        driver.finish();
        return failures;
    }

    HWND frame_ = nullptr;
    HWND panel_ = nullptr;
    std::filesystem::path dir_;
    std::ostringstream errors_;
};

TEST_F(ScriptRunnerTest, DrivesTheWindowAndChecksWhatItShows) {
    const std::string shot = (dir_ / "shot.png").string();
    const int failures =
        Run("wait-window \"Runner\" 1000\n"
            "expect-active \"Runner\"\n"
            "expect-text 7 \"idle\"\n"
            "click-control 7\n"
            "expect-text 7 \"clicked\"\n"
            "expect-enabled 7\n"
            "expect-visible 7\n"
            "type ok\n"
            "expect-text \"Runner*\"\n"
            "expect-text \"Runnerok\"\n"
            "screenshot " +
            shot +
            "\n"
            "close\n");
    EXPECT_EQ(failures, 0) << errors_.str();
    Surface png;
    ASSERT_TRUE(gdi::ReadPng(shot.c_str(), &png));
    EXPECT_EQ(png.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(png.height, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(ScriptRunnerTest, AFailedLineSaysWhereAndWhyAndTheScriptGoesOn) {
    const int failures =
        Run("expect-text 7 \"busy\"\n"
            "expect-text 99 \"x\"\n"
            "expect-disabled 7\n"
            "wait-window \"Never\" 50\n"
            "expect-checked 7\n"
            "expect-selection 7 0\n"
            "screenshot /nonexistent-dir/shot.png\n"
            "close\n");
    EXPECT_EQ(failures, 7);
    const std::string text = errors_.str();
    EXPECT_NE(text.find("t.script:1: text is \"idle\", expected \"busy\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("t.script:2: no control 99"), std::string::npos) << text;
    EXPECT_NE(text.find("t.script:3: control 7 is enabled"), std::string::npos) << text;
    EXPECT_NE(text.find("t.script:4: timed out after 50 ms waiting for window \"Never\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("t.script:6: no list or combo box 7"), std::string::npos) << text;
    EXPECT_NE(text.find("t.script:7: cannot write /nonexistent-dir/shot.png"), std::string::npos)
        << text;
}

TEST_F(ScriptRunnerTest, LinesAfterTheScriptClosedTheProgramAreSkipped) {
    const int failures =
        Run("close\n"
            "sleep 200\n"
            "expect-text 7 \"idle\"\n"
            "click 1 1\n");
    // The script closed the program itself: what follows is not run, and
    // that is no failure.
    EXPECT_EQ(failures, 0) << errors_.str();
}

TEST_F(ScriptRunnerTest, AProgramThatEndsByItselfFailsTheRestOfTheScriptOnce) {
    const int failures =
        Run("type Q\n"
            "expect-text 7 \"idle\"\n"
            "click 1 1\n");
    EXPECT_EQ(failures, 1);
    EXPECT_NE(errors_.str().find("t.script:2: the program ended before this line"),
              std::string::npos)
        << errors_.str();
}

}  // namespace
}  // namespace win::automation
