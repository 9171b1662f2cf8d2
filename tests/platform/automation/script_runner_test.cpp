/*
 * Plays short automation scripts against live windows on a HeadlessHost and checks both the
 * failure count and the wording of each failure. The fixture makes a frame with one child panel,
 * and their window procedures turn input into window text, so a script can observe its own clicks,
 * keys and wheel turns. Run parses and checks the script, hands it to a Driver callback, and pumps
 * messages on the calling thread while the callback plays it. That loop ends when the frame is
 * destroyed, so a script has to end in "close" or otherwise bring the frame down. Failures collect
 * in errors_ as "t.script:<line>: <reason>".
 */
#include "platform/automation/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/png.h"
#include "platform/menus/menus.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"

namespace win::automation {
namespace {

constexpr int kPanelId = 7;

// The text is the evidence that a click arrived: a script sees "idle" turn into "clicked".
LRESULT PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        SetWindowText(window, "clicked");
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tested before the general character case, which would otherwise append the Q to the title.
    // It gives a script a way to end the program without the "close" command.
    if (message == WM_CHAR && wParam == 'Q') {
        DestroyWindow(window);
        return 0;
    }
    // Typed characters pile up in the title, so "type ok" turns "Runner" into "Runnerok". Control
    // characters fall through to DefWindowProc.
    if (message == WM_CHAR && wParam >= ' ') {
        const std::string text = WindowText(window) + static_cast<char>(wParam);
        SetWindowText(window, text.c_str());
        return 0;
    }
    // Each turn is appended with its signed delta, so the title records both the number of turns
    // and their order.
    if (message == WM_MOUSEWHEEL) {
        const std::string text =
            WindowText(window) + " wheel " + std::to_string(WheelDelta(wParam));
        SetWindowText(window, text.c_str());
        return 0;
    }
    // The quit message makes GetMessage return 0 in Run; without it the loop there would go on
    // waiting after the frame is gone.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A status line that reads "Done" once it is clicked.
LRESULT StatusLineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        // The two spaces after "Done" matter: the patterns that match this text spell them out.
        SetWindowText(window, "Done  12 bytes");
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class ScriptRunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        // A function-local static is initialised once per process, so later tests in the same run
        // reuse both classes instead of registering the names again. The stored result still fails
        // every test if either registration failed.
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
        // For a child window the menu argument carries the control id, which is how scripts reach
        // the panel as control 7.
        panel_ = CreateWindow("RunnerPanel", "idle", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, frame_,
                              reinterpret_cast<HMENU>(kPanelId), nullptr, nullptr);
        ASSERT_NE(panel_, nullptr);
        ShowWindow(frame_, SW_SHOWNORMAL);
        UpdateWindow(frame_);
        // The process id and the test name keep screenshots apart when several tests, or several
        // runs of the program, are active at once.
        dir_ = std::filesystem::temp_directory_path() /
               ("tunnelix-runner-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs script text against the window; returns the failure count.
    int Run(const std::string& text) {
        Script script;
        ScriptError error;
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function returning
        // void and this one returns the count.
        EXPECT_TRUE(ParseScript(text, "t.script", &script, &error)) << error.reason;
        EXPECT_TRUE(CheckScript(script, &error)) << error.line << ": " << error.reason;
        presenter::HeadlessHost host;
        Driver driver(host);
        // No count can be -1, so a callback that never gets as far as storing its result cannot
        // pass for a run without failures.
        int failures = -1;
        // The callback holds references to script, failures and the fixture's errors_, so these
        // have to outlive it.
        driver.start([&](Driver& d) {
            d.setTimeout(2000);
            ScriptRunner runner(d, script, errors_);
            failures = runner.run();
        });
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            // A modeless dialog gets its keyboard handling from IsDialogMessage, and a message it
            // has consumed must not be dispatched a second time. The IsWindow test covers a dialog
            // destroyed while the loop is still running.
            if (dialog_ != nullptr && IsWindow(dialog_) && IsDialogMessage(dialog_, &msg)) {
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // The callback writes failures, so the value is read only after finish().
        driver.finish();
        return failures;
    }

    HWND frame_ = nullptr;
    HWND panel_ = nullptr;
    // Stays null except in the test that creates a dialog; once set, Run offers it each message
    // first.
    HWND dialog_ = nullptr;
    std::filesystem::path dir_;
    std::ostringstream errors_;
};

TEST_F(ScriptRunnerTest, DrivesTheWindowAndChecksWhatItShows) {
    const std::string shot = (dir_ / "shot.png").string();
    const std::string small = (dir_ / "small.png").string();
    // The first screenshot comes out at 1024 by 768 although the frame was created at 320 by 240,
    // so a screenshot covers the whole screen and not just the window. After "resize 500 400" the
    // second one has exactly that size.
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
            "resize 500 400\n"
            "screenshot " +
            small +
            "\n"
            "resize 1024 768\n"
            "close\n");
    EXPECT_EQ(failures, 0) << errors_.str();
    Surface png;
    ASSERT_TRUE(gdi::ReadPng(shot.c_str(), &png));
    EXPECT_EQ(png.width, 1024);
    EXPECT_EQ(png.height, 768);
    ASSERT_TRUE(gdi::ReadPng(small.c_str(), &png));
    EXPECT_EQ(png.width, 500);
    EXPECT_EQ(png.height, 400);
}

TEST_F(ScriptRunnerTest, TheWheelTurnsByTheGivenDeltaAtAPointOrWhereTheMouseIs) {
    // The first wheel line names a point and the second leaves it out. The last expectation holds
    // only if both turns reached the frame, in order and with their signs kept.
    const int failures =
        Run("wait-window \"Runner\" 1000\n"
            "wheel -240 60 60\n"
            "expect-text \"Runner wheel -240\"\n"
            "wheel 120\n"
            "expect-text \"Runner wheel -240 wheel 120\"\n"
            "close\n");
    EXPECT_EQ(failures, 0) << errors_.str();
}

TEST_F(ScriptRunnerTest, ReadsTheStatusLineOfTheStatusBarWindow) {
    WNDCLASS status;
    status.lpfnWndProc = StatusLineProc;
    status.lpszClassName = "StatusBar";
    static const bool registered = RegisterClass(&status) != 0;
    ASSERT_TRUE(registered);
    // The popup covers x 400 to 600 and y 300 to 330 on the screen, so the script's "click 450
    // 310" lands on it.
    HWND bar = CreateWindow("StatusBar", "Connecting . . .", WS_POPUP | WS_VISIBLE, 400, 300, 200,
                            30, frame_, nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    const int failures =
        Run("expect-status \"Connecting*\"\n"
            "expect-status \"Done*\"\n"
            "wait-status \"Done*\" 50\n"
            "click 450 310\n"
            "wait-status \"Done  * bytes\" 1000\n"
            "expect-status \"Done  12 bytes\"\n"
            "close\n");
    EXPECT_EQ(failures, 2);
    const std::string text = errors_.str();
    EXPECT_NE(text.find("t.script:2: status is \"Connecting . . .\", expected \"Done*\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("t.script:3: timed out after 50 ms waiting for status \"Done*\""),
              std::string::npos)
        << text;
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

constexpr int kOptionsDialog = 100;
constexpr char kOptionsTemplate[] =
    "10, 10, 160, 100\n"
    "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE\n"
    "CAPTION \"Options\"\n"
    "AUTOCHECKBOX \"Connect\", 10, 8, 8, 80, 12\n"
    "LISTBOX 11, 8, 24, 80, 40\n";

BOOL OptionsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    // The list is filled during creation, so both entries are there before the script's first
    // line. Nothing gets selected, hence the expected selection of -1.
    if (message == WM_INITDIALOG) {
        for (const char* item : {"alpha", "beta"}) {
            SendDlgItemMessage(dialog, 11, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // TRUE leaves the initial focus to the dialog manager.
        return TRUE;
    }
    return FALSE;
}

TEST_F(ScriptRunnerTest, FindsDialogsByTemplateAndReadsTheirControls) {
    dialogs::DialogTemplate options;
    dialogs::TemplateError error;
    ASSERT_TRUE(dialogs::ParseDialogTemplate(kOptionsTemplate, &options, &error)) << error.message;
    // The last argument is the template number that "wait-dialog 100" looks for. Keeping the
    // window in dialog_ lets Run route messages through IsDialogMessage.
    dialog_ = dialogs::CreateDialogIndirectParam(nullptr, options, frame_, OptionsProc, 0,
                                                 kOptionsDialog);
    ASSERT_NE(dialog_, nullptr);
    const int failures =
        Run("wait-dialog 100 1000\n"
            "expect-dialog 100\n"
            "expect-unchecked 10\n"
            "click-control 10\n"
            "expect-checked 10\n"
            "expect-items 11 \"alpha\" \"beta\"\n"
            "expect-selection 11 -1\n"
            "expect-items 11 \"alpha\"\n"
            "expect-dialog 101\n"
            "close\n");
    EXPECT_EQ(failures, 2) << errors_.str();
    EXPECT_NE(errors_.str().find("t.script:8: items are [\"alpha\" \"beta\"]"), std::string::npos)
        << errors_.str();
    EXPECT_NE(errors_.str().find("t.script:9: no visible dialog 101"), std::string::npos)
        << errors_.str();
}

TEST_F(ScriptRunnerTest, ReadsMenuEntryStatesByTheirLabels) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    // Scripts name this entry "File>Open": the ampersand and everything from the tab on are not
    // part of the label.
    AppendMenu(file, MF_STRING | MF_GRAYED, 1, "&Open\tEnter");
    AppendMenu(file, MF_STRING | MF_CHECKED, 2, "&Word wrap");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    ASSERT_TRUE(SetMenu(frame_, bar));
    const int failures =
        Run("expect-menu \"File>Open\" grayed unchecked\n"
            "expect-menu \"File>Word wrap\" enabled checked\n"
            "expect-menu \"File>Open\" enabled\n"
            "expect-menu \"File>Save\" enabled\n"
            "close\n");
    EXPECT_EQ(failures, 2) << errors_.str();
    EXPECT_NE(errors_.str().find("t.script:3: menu entry \"File>Open\" is not enabled"),
              std::string::npos)
        << errors_.str();
    EXPECT_NE(errors_.str().find("t.script:4: no menu entry \"File>Save\""), std::string::npos)
        << errors_.str();
}

}  // namespace
}  // namespace win::automation
