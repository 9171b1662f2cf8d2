// Scrolling the list with the scroll bar or the wheel paints what a full
// repaint would: the rows moved and the strips they uncover agree pixel for
// pixel.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "platform/base/surface.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// The menu is long so that the list has room to scroll: the tests below move it by as much as
// twelve rows.
constexpr int kRows = 60;

// GetClientRect gives a rectangle that starts at 0,0, so it is shifted by the screen position of
// the client area's origin. The vertical scroll bar is not part of it: client.right is the bar's
// left edge.
win::RECT ClientOnScreen() {
    win::RECT client;
    win::GetClientRect(Shell.MainWindow, &client);
    win::POINT origin{0, 0};
    win::ClientToScreen(Shell.MainWindow, &origin);
    win::OffsetRect(&client, origin.x, origin.y);
    return client;
}

// Screen point of the scroll bar's down arrow and of its thumb.
win::POINT DownArrow() {
    const win::RECT client = ClientOnScreen();
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    // The bar lies just right of the client area, so half its width past client.right is its
    // middle, and half an arrow's height above the bottom is the arrow's centre.
    return {client.right + width / 2, client.bottom - win::GetSystemMetrics(win::SM_CYVSCROLL) / 2};
}

win::POINT Thumb() {
    const win::RECT client = ClientOnScreen();
    const int width = win::GetSystemMetrics(win::SM_CXVSCROLL);
    const int arrow = win::GetSystemMetrics(win::SM_CYVSCROLL);
    const int position = win::GetScrollPos(Shell.MainWindow, win::SB_VERT);
    int minimum = 0;
    int maximum = 0;
    win::GetScrollRange(Shell.MainWindow, win::SB_VERT, &minimum, &maximum);
    // Travel of the thumb's top edge: the height less two arrows and a thumb taken to be as tall
    // as an arrow. With a height of 316, arrows of 16 and a range of 0 to 50, the track is 268,
    // and position 25 gives a centre 16 + 134 + 8 = 158 below the top. The range must not be
    // empty, since it is the divisor.
    const int track = client.bottom - client.top - 3 * arrow;
    return {client.right + width / 2,
            client.top + arrow + track * (position - minimum) / (maximum - minimum) + arrow / 2};
}

// UpdateWindow has the invalidated window painted at once, so a screenshot taken next shows the
// finished repaint.
void ForceFullRepaint() {
    win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
    win::UpdateWindow(Shell.MainWindow);
}

class ListScrollingTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The script is set here and not in the member's initializer because the menu lines name
        // the server's own port.
        server_.setScript(Script().readRequest().send(
            NumberedMenu('0', "Document number", kRows, server_.port())));
    }
    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }

    // The list's pixels after scroll equal those of a full repaint; the
    // scroll position moved by rows when given, else by anything.
    void expectScrollPaintsLikeARepaint(const std::function<void(Driver&)>& scroll,
                                        std::optional<int> rows = std::nullopt) {
        runProgram(commandLine(), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Home"));
            Press(d, "Down");
            // Read after the Down key, so that a scroll caused by that key is not counted as part
            // of the one under test.
            const int before =
                *d.query([] { return win::GetScrollPos(Shell.MainWindow, win::SB_VERT); });
            scroll(d);
            const int after =
                *d.query([] { return win::GetScrollPos(Shell.MainWindow, win::SB_VERT); });
            // A list that did not scroll would equal its repaint and prove nothing, so the test
            // stops here; runProgram then closes the program.
            ASSERT_NE(after, before) << "the list scrolled";
            if (rows) {
                EXPECT_EQ(after - before, *rows);
            }
            const win::Surface scrolled = screenshot(d, "scrolled");
            d.run(ForceFullRepaint);
            const win::Surface repainted = screenshot(d, "repainted");
            const win::RECT client = *d.query(ClientOnScreen);
            int differing = 0;
            int firstY = -1;
            // Both pictures are indexed by screen coordinates, and the frame, the scroll bar and
            // the status line stay out of the comparison. Rows form the outer loop, so firstY is
            // the topmost differing row.
            for (int y = client.top; y < client.bottom; ++y) {
                for (int x = client.left; x < client.right; ++x) {
                    if (scrolled.at(x, y) != repainted.at(x, y)) {
                        ++differing;
                        if (firstY < 0)
                            firstY = y - client.top;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "first differing client row " << firstY;
            d.requestClose();
        });
    }

    ScriptedServer server_{Script()};
};

TEST_F(ListScrollingTest, TheDownArrowMovesOneRowAsAFullRepaintDrawsIt) {
    expectScrollPaintsLikeARepaint([](Driver& d) {
        const win::POINT arrow = *d.query(DownArrow);
        d.click(arrow.x, arrow.y);
    });
}

TEST_F(ListScrollingTest, ASmallThumbDragMovesTheRowsAsAFullRepaintDrawsThem) {
    expectScrollPaintsLikeARepaint([](Driver& d) {
        const win::POINT thumb = *d.query(Thumb);
        // How many rows twelve pixels make depends on the thumb's travel, so no row count is
        // passed.
        d.drag(thumb.x, thumb.y, thumb.x, thumb.y + 12);
    });
}

TEST_F(ListScrollingTest, ThreeWheelNotchesMoveNineRowsAsAFullRepaintDrawsThem) {
    expectScrollPaintsLikeARepaint(
        [](Driver& d) {
            const win::RECT client = *d.query(ClientOnScreen);
            const int x = (client.left + client.right) / 2;
            const int y = (client.top + client.bottom) / 2;
            // A negative delta scrolls down. At three rows a notch, three notches give the nine
            // rows expected below.
            for (int notch = 0; notch < 3; ++notch)
                d.wheel(x, y, -win::WHEEL_DELTA);
        },
        9);
}

TEST_F(ListScrollingTest, TheWheelTurnedBackMovesUpThreeRowsANotch) {
    expectScrollPaintsLikeARepaint(
        [](Driver& d) {
            const win::RECT client = *d.query(ClientOnScreen);
            // Four notches in one event move twelve rows down, and the turn back takes three off,
            // which leaves nine. Going down first gives the upward turn rows to move back over.
            d.wheel(client.left + 40, client.top + 40, -4 * win::WHEEL_DELTA);
            d.wheel(client.left + 40, client.top + 40, win::WHEEL_DELTA);
        },
        9);
}

TEST_F(ListScrollingTest, AFineWheelScrollsARowOnceItsTurnsMakeOne) {
    expectScrollPaintsLikeARepaint(
        [](Driver& d) {
            const win::RECT client = *d.query(ClientOnScreen);
            // A sixth of a notch is 20 of 120 units, half a row at three rows a notch. No single
            // turn makes a row, so the parts must add up between events: 4 * 20 = 80 units, or two
            // rows.
            for (int turn = 0; turn < 4; ++turn)
                d.wheel(client.left + 40, client.top + 40, -win::WHEEL_DELTA / 6);
        },
        2);
}

}  // namespace
}  // namespace e2e
