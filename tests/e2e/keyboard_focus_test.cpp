// The list keeps the keyboard through what a user does around it: the help
// window closing, the minimised window restored from its icon, a dialog
// closed while Ctrl is still held, and a start minimised then maximised.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/help/help_view.h"
#include "platform/user/user.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// Long enough that the 26 Downs of the restore test scroll the list and still leave entries below
// the selection.
constexpr int kRows = 40;

// Both are checked because another window of the program, such as the status bar, can be active or
// hold the focus while the main window looks unchanged.
bool ListHasTheKeyboard() {
    return win::GetActiveWindow() == Shell.MainWindow && win::GetFocus() == Shell.MainWindow;
}

// Rows count from the top of the visible part, so the same entry has another row after a scroll;
// -1 means nothing is selected.
int SelectedRow() {
    return View.SelectionShown ? View.SelectedRow : -1;
}

// The selected entry's index in the whole listing.
int SelectedIndex() {
    // The sum does not depend on how a Down is carried out: with scroll position 3 and row 5 the
    // index is 8, and it becomes 9 whether the row moves to 6 or the list scrolls to 4.
    return win::GetScrollPos(Shell.MainWindow, win::SB_VERT) + SelectedRow();
}

// The main window is active again: no dialog is up.
bool DialogClosed() {
    return win::GetActiveWindow() == Shell.MainWindow;
}

// Null while no help window is visible; closeHelpWith waits on this both for the opening and for
// the closing.
win::HWND HelpWindow() {
    return win::automation::FindVisibleWindowByCaption("Tunnelix Help*");
}

class KeyboardFocusTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Each entry names this server's own port, so opening one would come back here.
        server_.setScript(
            Script().readRequest().send(NumberedMenu('1', "Entry", kRows, server_.port())));
    }
    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }
    // The first Down selects row 0, the state the tests count from. A failed ASSERT leaves only
    // this function, and the caller's steps still run.
    void start(Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        ASSERT_EQ(d.query(SelectedRow), 0);
    }
    // The list answers Down, End and Home again.
    void expectListTakesKeys(Driver& d, const char* after) {
        EXPECT_EQ(d.query(ListHasTheKeyboard), true) << after;
        // An unanswered query counts as -1 here but stays empty in the comparison below, so it
        // cannot pass. The selection needs at least one entry beneath it, or Down could not raise
        // the index.
        const int before = d.query(SelectedIndex).value_or(-1);
        Press(d, "Down");
        EXPECT_EQ(d.query(SelectedIndex), before + 1) << after;
    }

    // close gets the driver while help is up and only has to make the window go away. The keys are
    // tried after it has gone, since until then they could still reach help.
    void closeHelpWith(const std::function<void(Driver&)>& close) {
        runProgram(commandLine(), [&](Driver& d) {
            start(d);
            Press(d, "F1");
            ASSERT_TRUE(d.waitUntil([] { return HelpWindow() != nullptr; }, kProgramWaitMs));
            close(d);
            ASSERT_TRUE(d.waitUntil([] { return HelpWindow() == nullptr; }, kProgramWaitMs));
            expectListTakesKeys(d, "after help");
            // Alt+F4 goes to the active window, so it tells whether the main window is that one.
            // No close request follows: the key alone has to end the program.
            Press(d, "Alt+F4");
            d.sleep(kProgramWaitMs);
            EXPECT_TRUE(d.ended()) << "Alt+F4 closes the program, not the status bar";
        });
    }

    // chord on the document entry opens a dialog, whose Escape comes with
    // Ctrl released; Enter on the directory after it must open it.
    void openDialogThenADirectory(const char* chord) {
        const int port = server_.port();
        // Replaces the listing from SetUp before the program starts. The document is row 0, which
        // start selects, and the directory is row 1, one Down further.
        server_.setScript(Script().readRequest().send(MenuLine('0', "Readme", "/readme", port) +
                                                      MenuLine('1', "Docs", "1/docs", port) +
                                                      ".\r\n"));
        runProgram(commandLine(), [&](Driver& d) {
            start(d);
            Press(d, chord);
            // The chord's dialog takes the activation from the main window; Escape sent before
            // that would go to the list.
            ASSERT_TRUE(d.waitUntil([] { return !DialogClosed(); }, kProgramWaitMs)) << "a dialog";
            Press(d, "Escape");
            ASSERT_TRUE(d.waitUntil(DialogClosed, kProgramWaitMs));
            Press(d, "Down");
            // Set only now, when the first listing has long been fetched, so that this reply
            // serves the directory. A lone dot line is an empty listing, and the page still takes
            // the entry's title.
            server_.setScript(Script().readRequest().send(".\r\n"));
            Press(d, "Enter");
            EXPECT_TRUE(WaitForCaption(d, "Docs")) << "Enter opens the directory";
            // A count of 0 shows that Enter did not add a bookmark in place of opening the entry.
            EXPECT_EQ(d.query([] { return Shell.BookmarkCount; }), 0);
            d.requestClose();
        });
    }

    ScriptedServer server_{Script()};
};

TEST_F(KeyboardFocusTest, ClosingHelpWithEscapeGivesTheKeysBackToTheList) {
    closeHelpWith([&](Driver& d) { Press(d, "Escape"); });
}

TEST_F(KeyboardFocusTest, ClosingHelpWithAltF4GivesTheKeysBackToTheList) {
    closeHelpWith([&](Driver& d) { Press(d, "Alt+F4"); });
}

TEST_F(KeyboardFocusTest, ClosingHelpWithItsCloseButtonGivesTheKeysBackToTheList) {
    closeHelpWith([](Driver& d) {
        // The middle of the button in screen coordinates, which is what the click takes: edges at
        // 100 and 120 give 110.
        const auto centre = d.query([] {
            win::RECT button{};
            win::GetWindowRect(win::automation::FindControl(HelpWindow(), win::help::kCloseCommand),
                               &button);
            return win::POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        });
        // Checked before use, since a query can come back without a value.
        ASSERT_TRUE(centre.has_value());
        d.click(centre->x, centre->y);
    });
}

// A click on the bar gives the focus back when the button comes up on it;
// a press that ends over the list must not leave the bar active either.
TEST_F(KeyboardFocusTest, APressOnTheStatusBarLeavesTheKeysWithTheList) {
    runProgram(commandLine(), [&](Driver& d) {
        start(d);
        // Both points are read in one query, so they belong to the same layout. The first lies 4
        // pixels inside the bar's left edge, halfway down it.
        const auto points = *d.query([] {
            win::RECT bar;
            win::GetWindowRect(Shell.StatusBarWindow, &bar);
            return std::pair(win::POINT{bar.left + 4, (bar.top + bar.bottom) / 2}, ListRowPoint(2));
        });
        const auto& [onBar, onList] = points;
        d.click(onBar.x, onBar.y);
        expectListTakesKeys(d, "after a click on the bar");
        // The button goes down on the bar and comes up over the list, so a hand-back of the focus
        // that waits for the release on the bar would not happen here.
        d.drag(onBar.x, onBar.y, onList.x, onList.y);
        expectListTakesKeys(d, "after a press on the bar");
        Press(d, "Alt+F4");
        d.sleep(kProgramWaitMs);
        EXPECT_TRUE(d.ended()) << "Alt+F4 closes the program, not the status bar";
    });
}

TEST_F(KeyboardFocusTest, RestoringFromTheIconKeepsTheKeysAndTheScrollPosition) {
    runProgram(commandLine(), [&](Driver& d) {
        start(d);
        // start has selected index 0, so these lead to index 25 of 0 to 39, and the Down after the
        // restore still has somewhere to go.
        for (int i = 0; i < 25; ++i)
            Press(d, "Down");
        // Position and row are kept separately, because the sum alone would not notice a list that
        // came back scrolled differently with the same entry selected.
        const auto scrolled =
            d.query([] { return win::GetScrollPos(Shell.MainWindow, win::SB_VERT); });
        const auto row = d.query(SelectedRow);
        ASSERT_GT(scrolled.value_or(0), 0) << "the list has scrolled";

        d.run([] { win::ShowWindow(Shell.MainWindow, win::SW_MINIMIZE); });
        // Read after minimising, so the rectangle is the icon's and its middle is where the double
        // click has to land.
        const auto icon = *d.query([] {
            win::RECT r;
            win::GetWindowRect(Shell.MainWindow, &r);
            return r;
        });
        d.doubleClick((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
        ASSERT_TRUE(
            d.waitUntil([] { return win::IsIconic(Shell.MainWindow) == 0; }, kProgramWaitMs));
        EXPECT_EQ(d.query([] { return win::GetScrollPos(Shell.MainWindow, win::SB_VERT); }),
                  scrolled);
        EXPECT_EQ(d.query(SelectedRow), row);
        expectListTakesKeys(d, "after the restore");
        d.requestClose();
    });
}

TEST_F(KeyboardFocusTest, CtrlReleasedInANewGopherDialogNoLongerCountsAsHeld) {
    openDialogThenADirectory("Ctrl+N");
}

// Ctrl+Enter on the selected document is the chord that opens the save dialog.
TEST_F(KeyboardFocusTest, CtrlReleasedInASaveDialogNoLongerCountsAsHeld) {
    openDialogThenADirectory("Ctrl+Enter");
}

TEST_F(KeyboardFocusTest, MaximisingAWindowThatStartedMinimisedShowsTheStatusBar) {
    writeSettings("[Defaults]\nState=0\n");
    runProgram(commandLine(), [&](Driver& d) {
        // Waits for the items and not for a caption, because a minimised window shows status texts
        // in its caption instead of the page title.
        ASSERT_TRUE(d.waitUntil([] { return Engine.CurrentItems != nullptr; }, kProgramWaitMs));
        d.waitIdle();
        ASSERT_EQ(d.query([] { return win::IsIconic(Shell.MainWindow) != 0; }), true);
        // Goes from the icon straight to the maximised window, without the normal size in between,
        // so the status bar has to appear on this path too.
        d.run([] { win::ShowWindow(Shell.MainWindow, win::SW_SHOWMAXIMIZED); });
        EXPECT_EQ(d.query([] { return win::IsWindowVisible(Shell.StatusBarWindow) != 0; }), true);
        EXPECT_EQ(d.query(ListHasTheKeyboard), true);
        d.requestClose();
    });
}

}  // namespace
}  // namespace e2e
