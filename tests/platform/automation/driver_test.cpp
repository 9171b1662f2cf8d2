/*
 * Tests the automation driver against a window that logs the messages it handles into its own
 * caption. RunWith starts a script through the driver and pumps messages on the test's thread
 * until WM_QUIT, so clicks and keys go through a real message loop. The scripts read the caption
 * back through query and compare it with the expected log. Each script has to call requestClose:
 * closing destroys the window, and its WM_DESTROY posts the quit message that lets RunWith return.
 */
#include "platform/automation/driver.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/automation/window_query.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"

namespace win::automation {
namespace {

// A window that writes what happened to it into its caption.
struct Record {
    int nestedLoops = 0;
};
Record record;

void Append(HWND window, const std::string& text) {
    SetWindowText(window, (WindowText(window) + text).c_str());
}

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // The low word of lParam is x and the high word y, both relative to the client area.
            Append(window, "[click " + std::to_string(LOWORD(static_cast<WPARAM>(lParam))) + "," +
                               std::to_string(HIWORD(static_cast<WPARAM>(lParam))) + "]");
            return 0;
        case WM_LBUTTONUP:
            Append(window, "[up " + std::to_string(LOWORD(static_cast<WPARAM>(lParam))) + "," +
                               std::to_string(HIWORD(static_cast<WPARAM>(lParam))) + "]");
            return 0;
        case WM_MOUSEWHEEL:
            // The wheel delta is signed: -240 arrives as the word 65296, and the cast to short
            // restores the sign.
            Append(window, "[wheel " + std::to_string(static_cast<short>(HIWORD(wParam))) + "]");
            return 0;
        case WM_LBUTTONDBLCLK:
            Append(window, "[double]");
            return 0;
        case WM_RBUTTONDOWN: {
            // A modal loop of its own, as DialogBox and MessageBox run: it
            // ends with the next typed character.
            ++record.nestedLoops;
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0)) {
                TranslateMessage(&msg);
                // Noted before the dispatch but acted on after it, so the character still reaches
                // its window and is logged ahead of [modal done].
                const bool typed = msg.message == WM_CHAR;
                DispatchMessage(&msg);
                if (typed) {
                    break;
                }
            }
            Append(window, "[modal done]");
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == 'B' && GetKeyState(VK_CONTROL) < 0) {
                Append(window, "[ctrl+b]");
            }
            return 0;
        case WM_CHAR:
            // Enter arrives as '\r'. Other control characters, such as one that Ctrl+B may yield,
            // are dropped, so that chord leaves only its [ctrl+b] mark.
            if (wParam == '\r') {
                Append(window, "[enter]");
            } else if (wParam >= ' ') {
                Append(window, std::string(1, static_cast<char>(wParam)));
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

class DriverTest : public testing::Test {
  protected:
    void SetUp() override {
        // The record is global and would otherwise carry its count into the next test.
        record = {};
        // Registering the same class name twice fails, so the static does it once for all tests in
        // the process.
        static const ATOM registered = [] {
            WNDCLASS wc;
            // Without CS_DBLCLKS the second press of a double click would arrive as a plain
            // WM_LBUTTONDOWN, and [double] would not be logged.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = "DriverTestWindow";
            return RegisterClass(&wc);
        }();
        ASSERT_NE(registered, 0);
        window_ = CreateWindow("DriverTestWindow", "", WS_OVERLAPPEDWINDOW, 50, 60, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        // The driver is given screen points while the window logs client points. With the client
        // origin added, a click at originX_ + 10 is logged as 10.
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        originX_ = origin.x;
        originY_ = origin.y;
    }

    // Runs the program's loop on this (the UI) thread while script runs.
    void RunWith(Driver::ScriptBody script) {
        // The script has to be started before the loop, because GetMessage blocks until a message
        // arrives and nothing else here would end it.
        driver_.start(std::move(script));
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        driver_.finish();
        EXPECT_TRUE(driver_.scriptDone());
    }

    std::string caption(Driver& d) {
        // query has no value once the program has ended; "<gone>" then shows up in the failed
        // comparison.
        return d.query([this] { return WindowText(window_); }).value_or("<gone>");
    }

    presenter::HeadlessHost host_;
    Driver driver_{host_};
    HWND window_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
};

TEST_F(DriverTest, ClicksAndTypesIntoAWindowAndReadsItsStateBack) {
    RunWith([this](Driver& d) {
        EXPECT_TRUE(d.click(originX_ + 10, originY_ + 20));
        EXPECT_EQ(caption(d), "[click 10,20][up 10,20]");
        EXPECT_TRUE(d.type("hi\n"));
        EXPECT_TRUE(d.key(*ParseKeyChord("Ctrl+B")));
        EXPECT_TRUE(d.key(*ParseKeyChord("x")));
        // The newline in "hi\n" is logged as [enter], and Ctrl+B leaves its mark without a
        // character.
        EXPECT_EQ(caption(d), "[click 10,20][up 10,20]hi[enter][ctrl+b]x");
        EXPECT_EQ(d.query([] { return FindVisibleWindowByClass("DriverTestWindow"); }), window_);
        EXPECT_TRUE(d.requestClose());
    });
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(DriverTest, TwoClicksStayTwoClicksAndADoubleClickIsOne) {
    RunWith([this](Driver& d) {
        d.click(originX_ + 5, originY_ + 5);
        d.click(originX_ + 5, originY_ + 5);
        // Both clicks hit the same point in quick succession and must still not merge into a
        // [double].
        EXPECT_EQ(caption(d), "[click 5,5][up 5,5][click 5,5][up 5,5]");
        d.doubleClick(originX_ + 7, originY_ + 7);
        // A double click is logged as press, release, [double], release: the second press is
        // replaced, the second release is not.
        EXPECT_EQ(caption(d),
                  "[click 5,5][up 5,5][click 5,5][up 5,5][click 7,7][up 7,7][double][up 7,7]");
        d.requestClose();
    });
}

TEST_F(DriverTest, DragsWithTheButtonHeldAndTurnsTheWheel) {
    RunWith([this](Driver& d) {
        EXPECT_TRUE(d.drag(originX_ + 10, originY_ + 10, originX_ + 60, originY_ + 40));
        EXPECT_TRUE(d.wheel(originX_ + 60, originY_ + 40, -240));
        // Mouse moves are not logged, so a drag appears as a press at its start and a release at
        // its end.
        EXPECT_EQ(caption(d), "[click 10,10][up 60,40][wheel -240]");
        d.requestClose();
    });
}

TEST_F(DriverTest, ActionsRunInsideTheProgramsOwnModalLoops) {
    RunWith([this](Driver& d) {
        // The right click enters a nested loop; the script keeps acting in it.
        EXPECT_TRUE(d.click(originX_ + 5, originY_ + 5, host::MouseButton::Right));
        EXPECT_EQ(d.query([] { return record.nestedLoops; }), 1);
        // Still empty, since [modal done] is appended only when the nested loop ends: the script
        // is acting while that loop runs.
        EXPECT_EQ(caption(d), "");
        EXPECT_TRUE(d.type("q"));
        EXPECT_EQ(caption(d), "q[modal done]");
        d.requestClose();
    });
}

TEST_F(DriverTest, WaitUntilPollsAndGivesUpAtItsTimeout) {
    RunWith([this](Driver& d) {
        // The condition never holds, so the wait has to end by its 100 ms timeout and report
        // false.
        EXPECT_FALSE(d.waitUntil([] { return false; }, 100));
        d.type("z");
        EXPECT_TRUE(d.waitUntil([this] { return WindowText(window_) == "z"; }, 1000));
        d.requestClose();
    });
}

// A wait looks again as soon as the program has handled something, so a
// script measures the program and not a polling interval: each look here
// posts a message, and thirty looks take far less than thirty intervals.
TEST_F(DriverTest, WaitUntilLooksAgainOnceTheProgramHasHandledAMessage) {
    RunWith([this](Driver& d) {
        int looks = 0;
        // The timeout is 30 * 2 / 3 = 20 recheck intervals, so thirty looks fit only if they come
        // faster than one per interval.
        EXPECT_TRUE(d.waitUntil(
            [&] {
                // WM_NULL has no effect on the window, but it is a message to handle, so each look
                // brings about the next one.
                PostMessage(window_, WM_NULL, 0, 0);
                return ++looks == 30;
            },
            30 * kOutsideChangeRecheckMs * 2 / 3));
        d.requestClose();
    });
}

// ...and a program with nothing to do is not asked again and again.
TEST_F(DriverTest, WaitUntilOnAnIdleProgramLooksOnlyNowAndThen) {
    RunWith([this](Driver& d) {
        int looks = 0;
        // ++looks < 0 stays false, so the wait runs its full ten intervals while the looks are
        // counted.
        EXPECT_FALSE(d.waitUntil([&] { return ++looks < 0; }, 10 * kOutsideChangeRecheckMs));
        // Ten intervals account for about ten looks; the other two leave room for one at the start
        // and one at the end.
        EXPECT_LE(looks, 12);
        d.requestClose();
    });
}

TEST_F(DriverTest, ActionsFailAtOnceOnceTheProgramHasEnded) {
    RunWith([this](Driver& d) {
        EXPECT_TRUE(d.requestClose());
        // The loop waits for ended() because the checks below are about a program that is already
        // gone, not one still closing.
        while (!d.ended()) {
            d.sleep(5);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(d.click(originX_, originY_));
        EXPECT_FALSE(d.query([] { return 1; }).has_value());
        // The refusals must come at once and not after a timeout, so both calls together get less
        // than a second.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    });
}

}  // namespace
}  // namespace win::automation
