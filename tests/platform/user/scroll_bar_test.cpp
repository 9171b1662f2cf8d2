// Window scroll bars: 32-bit ranges, layout, and the mouse on the bar.
#include <chrono>
#include <thread>

#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

// A pop-up at (100, 100), 200 x 300, with a vertical bar at x 183..200:
// arrows 17 pixels high at both ends, a 17-pixel thumb on a 266-pixel track.
constexpr int kBarX = 290;
// The window's top, 100, plus the 17-pixel arrow. The thumb can travel 266 - 17 = 249 pixels,
// which the drag test builds on.
constexpr int kTrackTop = 117;

// One WM_VSCROLL as the tests compare it. The defaulted equality lets EXPECT_EQ work on whole
// vectors of these.
struct Scroll {
    UINT code;
    LONG position;
    bool operator==(const Scroll&) const = default;
};

// Releases the button once a given time has passed, from inside the wait,
// as a host would while the layer tracks the press.
class DelayedRelease : public host::Backend {
  public:
    // The time runs from construction, so create this right before the press it is meant to end.
    DelayedRelease(int x, int y, int afterMs)
        : x_(x),
          y_(y),
          due_(std::chrono::steady_clock::now() + std::chrono::milliseconds(afterMs)) {}
    void waitForEvents(int timeoutMs) override {
        // A timeout of zero is a poll and must not block. Any other wait is cut to 5 ms, so the
        // deadline is looked at often, however long the caller was ready to wait.
        if (timeoutMs != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!released_ && std::chrono::steady_clock::now() >= due_) {
            // Set before injecting, so that the button is released once and no more.
            released_ = true;
            host::InjectMouse({host::MouseAction::Release, host::MouseButton::Left, x_, y_, 0});
        }
    }
    void present(const Surface&) override {}
    void setCursor(const host::CursorImage*) override {}
    void setClipboardText(std::string_view) override {}
    std::string clipboardText() override { return {}; }

  private:
    int x_, y_;
    std::chrono::steady_clock::time_point due_;
    bool released_ = false;
};

class ScrollBars : public UserTest {
  protected:
    // The range starts at 0 and so does the position. The log is cleared last, so messages from
    // creation and from setting the range don't count.
    HWND scrolled(int maximum = 100) {
        HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 300);
        SetScrollRange(hwnd, SB_VERT, 0, maximum, FALSE);
        pump();
        clearLog();
        return hwnd;
    }

    std::vector<Scroll> scrolls(HWND hwnd) {
        std::vector<Scroll> found;
        for (const Logged& m : messagesFor(hwnd, WM_VSCROLL)) {
            // The code is the whole wParam and the position comes from lParam. That leaves room
            // for values such as 100000, which a 16-bit half of wParam would cut short.
            found.push_back({static_cast<UINT>(m.wParam), GET_SCROLL_POS(m.lParam)});
        }
        return found;
    }
};

TEST_F(ScrollBars, RangesAndPositionsAre32BitAndClamped) {
    HWND hwnd = scrolled(100000);
    // SetScrollPos returns the previous position: 0 here, then 99999 below, where 250000 is
    // clamped to the maximum, 100000.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 99999, TRUE), 0);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 99999);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 250000, FALSE), 99999);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 100000);
    // Narrowing the range also moves a position that now lies outside it, from 100000 to 5.
    SetScrollRange(hwnd, SB_VERT, -5, 5, TRUE);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 5);
    int lo = 0, hi = 0;
    GetScrollRange(hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 5);
}

TEST_F(ScrollBars, ShowingAndHidingTheBarResizesTheClientArea) {
    HWND hwnd = scrolled();
    RECT client;
    GetClientRect(hwnd, &client);
    // 200 less the 17-pixel bar; hiding the bar gives those pixels back.
    EXPECT_EQ(client.right, 183);
    ShowScrollBar(hwnd, SB_VERT, FALSE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    auto sizes = messagesFor(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes[0].lParam)), 200);
    ShowScrollBar(hwnd, SB_VERT, FALSE);
    EXPECT_EQ(count(hwnd, WM_SIZE), 1) << "no change, no message";
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ScrollBars, ArrowsAndPageAreasSendTheirCodeThenEndScroll) {
    HWND hwnd = scrolled();
    struct Case {
        int y;
        int position;
        UINT code;
    };
    // The bar spans y 100..400. 105 is in the up arrow (100..117) and 390 in the down arrow
    // (383..400). With the position at 0 the thumb covers 117..134, so 300 is below it; at 100 it
    // covers 366..383, so 150 is above it.
    const Case cases[] = {
        {390, 0, SB_LINEDOWN}, {105, 50, SB_LINEUP}, {300, 0, SB_PAGEDOWN}, {150, 100, SB_PAGEUP}};
    for (const Case& c : cases) {
        SetScrollPos(hwnd, SB_VERT, c.position, TRUE);
        clearLog();
        click(kBarX, c.y);
        pump();
        // No handler moves the bar in this test, so both messages carry the position set before
        // the click.
        EXPECT_EQ(scrolls(hwnd),
                  (std::vector<Scroll>{{c.code, c.position}, {SB_ENDSCROLL, c.position}}))
            << "y " << c.y;
    }
}

TEST_F(ScrollBars, DraggingTheThumbTracksThenDropsWith32BitPositions) {
    HWND hwnd = scrolled(100000);
    // Grabs the thumb 8 pixels below its top. The moves are measured from this point.
    press(kBarX, kTrackTop + 8);
    moveMouse(kBarX, kTrackTop + 8 + 124);
    key(VK_SHIFT);  // keeps the two moves from collapsing into one
    moveMouse(kBarX, 395);
    release(kBarX, 395);
    pump();
    auto got = scrolls(hwnd);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].code, SB_THUMBTRACK);
    // 124 of the 249 pixels of travel: 124 / 249 * 100000 is about 49799. One pixel is worth about
    // 402, so the tolerance allows for roughly one pixel of rounding.
    EXPECT_NEAR(got[0].position, 49799, 500);
    // y 395 is 270 pixels from the grab point, beyond the 249 of travel, so the position stops at
    // the maximum.
    EXPECT_EQ(got[1], (Scroll{SB_THUMBTRACK, 100000}));
    EXPECT_EQ(got[2], (Scroll{SB_THUMBPOSITION, 100000}));
    EXPECT_EQ(got[3].code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0) << "the program sets the position itself";
}

TEST_F(ScrollBars, TheHorizontalBarSendsHScroll) {
    HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE | WS_HSCROLL, 100, 100, 300, 200);
    pump();
    clearLog();
    // The bar lies along the bottom, y 283..300, and its right arrow at x 383..400. SB_LINEDOWN
    // has the same value as SB_LINERIGHT, hence the check below.
    click(395, 290);  // the right arrow
    pump();
    auto got = messagesFor(hwnd, WM_HSCROLL);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, SB_LINEDOWN);
    EXPECT_EQ(got[1].wParam, SB_ENDSCROLL);
    EXPECT_EQ(count(hwnd, WM_VSCROLL), 0);
}

TEST_F(ScrollBars, HoldingAnArrowRepeats) {
    HWND hwnd = scrolled();
    handler() = [](HWND h, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_VSCROLL && wParam == SB_LINEDOWN) {
            // Moves by one for each line message, so the final position can be checked against the
            // number logged. The message still goes on to DefWindowProc.
            SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 1, TRUE);
        }
        return std::nullopt;
    };
    DelayedRelease host(kBarX, 390, 700);
    // Installed before the press, because the release comes from waitForEvents while pump() is
    // still inside the tracking. It is a local object, so it is taken out again right after.
    host::SetBackend(&host);
    press(kBarX, 390);
    pump();
    host::SetBackend(nullptr);
    int lines = 0;
    for (const Scroll& s : scrolls(hwnd))
        lines += s.code == SB_LINEDOWN;
    EXPECT_GE(lines, 3) << "one at the press, then repeats after the delay";
    EXPECT_EQ(scrolls(hwnd).back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), lines);
}

}  // namespace
}  // namespace win::testing
