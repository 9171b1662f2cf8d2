// Browsing through the whole program: the start-up fetch, opening a
// directory, going back, the Recent pop-up, a failed fetch and Copy.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/engine_state.h"
#include "platform/clipboard/clipboard.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// A single server plays both directories. It answers with whatever script was set last, whatever
// selector is asked for, so each test chooses the next reply itself.
class BrowsingTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const int port = server_.port();
        // The rows are Readme 0, Docs 1, Gone 2 and Software 3. Gone points at a closed port, so
        // opening it fails at the connection.
        home_ = MenuLine('0', "Readme", "/readme", port) + MenuLine('1', "Docs", "1/docs", port) +
                MenuLine('1', "Gone", "1/gone", ClosedPort()) +
                MenuLine('1', "Software", "1/software", port) + ".\r\n";
        docs_ = MenuLine('0', "Manual", "/manual", port) +
                MenuLine('1', "Deeper", "1/deeper", port) + ".\r\n";
        serve(home_);
    }

    // Call this before the key or click that starts a fetch; otherwise the previous menu is sent
    // again.
    void serve(const std::string& menu) { server_.setScript(Script().readRequest().send(menu)); }

    std::string homeCommandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port()) + " -S1/home";
    }

    // Selects visible row `row` with the keyboard, from no selection.
    void selectRow(Driver& d, int row) {
        // The first Down selects row 0, so row 1 takes two presses. With a row already selected
        // the presses would count on from there and end too far down.
        for (int i = 0; i <= row; ++i)
            Press(d, "Down");
    }

    ScriptedServer server_{Script()};
    std::string home_;
    std::string docs_;
};

TEST_F(BrowsingTest, StartUpFetchesTheCommandLinesMenuAndShowsItsTitle) {
    const int result = runProgram(homeCommandLine(), [&](Driver& d) {
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        // The -1 tells a missing page apart from a page with no items; 4 is the number of lines in
        // home_.
        EXPECT_EQ(d.query([] { return Engine.CurrentPage ? Engine.CurrentPage->itemCount : -1; }),
                  4);
        EXPECT_EQ(d.query([] { return Shell.PageShown; }), 1);
        EXPECT_EQ(d.query([] { return Engine.FirstPage == Engine.CurrentPage; }), true);
        EXPECT_EQ(d.query(ShownStatusId), kStatusIdleBanner);
        d.requestClose();
    });
    // The exit code is checked after the requested close, so the run has to end normally as well
    // as show its page.
    EXPECT_EQ(result, 0);
    // The selector given with -S goes out unchanged, followed by CR LF, and in a single request.
    EXPECT_EQ(server_.received(), std::vector<std::string>{"1/home\r\n"});
}

TEST_F(BrowsingTest, EnterOpensADirectoryAsANewPageListedInRecent) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(RecentPopupGrayed), true) << "one page: nowhere to go yet";
        EXPECT_EQ(d.query(RecentPageEntries), (std::vector<RecentEntry>{{"Home", true}}));

        selectRow(d, 1);
        EXPECT_EQ(d.query(SelectedDisplay), "Docs");
        // Set before Enter, because the fetch starts with that key.
        serve(docs_);
        Press(d, "Enter");
        EXPECT_TRUE(WaitForCaption(d, "Docs"));
        EXPECT_EQ(d.query(RecentPopupGrayed), false);
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", false}, {"Docs", true}}));
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 1);
        // The parent link is separate from the history order. It names the page this one was
        // opened from, which is where Previous Site leads.
        EXPECT_EQ(d.query([] { return Engine.CurrentPage->parent == Engine.FirstPage; }), true);
        d.requestClose();
    });
    EXPECT_EQ(server_.received(), (std::vector<std::string>{"1/home\r\n", "1/docs\r\n"}));
}

TEST_F(BrowsingTest, PreviousSiteFetchesTheParentAgainAndRestoresItsSelection) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Nothing may be fetched here, so the count stays at the one connection made at start-up.
        Press(d, "Ctrl+B");
        EXPECT_EQ(server_.connectionCount(), 1) << "the first page has no parent";

        selectRow(d, 1);
        serve(docs_);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));
        // Docs gets a selection of its own, so that finding row 1 selected after going back proves
        // Home's selection was restored and not carried over.
        selectRow(d, 0);

        serve(home_);
        Press(d, "Ctrl+B");
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(SelectedDisplay), "Docs");
        EXPECT_EQ(d.query([] { return View.SelectedRow; }), 1);
        // Going back moves only the check mark; Docs stays in the list after Home.
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", true}, {"Docs", false}}));
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 0);
        EXPECT_EQ(d.query([] { return Engine.PageCounter; }), 2) << "a revisit makes no page";
        d.requestClose();
    });
    // The third request shows that going back asks the server again instead of showing a kept
    // copy.
    EXPECT_EQ(server_.received(),
              (std::vector<std::string>{"1/home\r\n", "1/docs\r\n", "1/home\r\n"}));
}

TEST_F(BrowsingTest, APageOpenedFromAnOlderPageIsAppendedWithTheOlderPageAsParent) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        selectRow(d, 1);
        serve(docs_);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));
        serve(home_);
        Press(d, "Ctrl+B");
        ASSERT_TRUE(WaitForCaption(d, "Home"));

        // Docs at row 1 is selected again after going back, so two presses pass Gone and reach
        // Software at row 3. selectRow would overshoot, as it expects no selection.
        Press(d, "Down");
        Press(d, "Down");
        EXPECT_EQ(d.query(SelectedDisplay), "Software");
        // Software gets the same menu as Docs, so the caption has to come from the entry that was
        // opened and not from the reply.
        serve(docs_);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Software"));
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", false}, {"Docs", false}, {"Software", true}}));
        // Software follows Docs in the history, yet its parent is Home, the page it was opened
        // from.
        EXPECT_EQ(d.query([] { return Engine.CurrentPage->parent == Engine.FirstPage; }), true);
        // The page after the first is still Docs, since Software was appended behind it.
        EXPECT_EQ(d.query([] { return Engine.FirstPage->nextPage->savedSelection; }), 0)
            << "leaving Docs by Previous Site keeps its saved selection";

        serve(home_);
        Press(d, "Ctrl+B");
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(SelectedDisplay), "Software");
        d.requestClose();
    });
}

TEST_F(BrowsingTest, TheStatusBarsBackButtonGoesBackLikePreviousSite) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        selectRow(d, 1);
        serve(docs_);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));

        serve(home_);
        // The point is kept for the second click too, when the button is off.
        const win::POINT back = *d.query(BackButtonPoint);
        d.click(back.x, back.y);
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(SelectedDisplay), "Docs");

        // Without a parent the button is off: a click fetches nothing.
        d.click(back.x, back.y);
        // Waits until the click has been handled; otherwise the count could be read too early and
        // pass by chance.
        d.waitIdle();
        // Start-up, Docs and the way back to Home make three connections, so the last click added
        // none.
        EXPECT_EQ(server_.connectionCount(), 3);
        d.requestClose();
    });
}

TEST_F(BrowsingTest, ARecentEntryRevisitsItsPageAndMovesTheCheckMark) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        selectRow(d, 1);
        serve(docs_);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));

        serve(home_);
        // What choosing the first page entry from the pop-up delivers.
        d.run([] {
            win::HMENU recent = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
            // The pop-up is initialised first, so that its generated entries are in place when the
            // command names one of them. The first stands for Home, the oldest page.
            win::SendMessage(Shell.MainWindow, win::WM_INITMENUPOPUP, win::HandleToWParam(recent),
                             win::MAKELONG(kRecentMenu, 0));
            win::SendMessage(Shell.MainWindow, win::WM_COMMAND, kFirstGeneratedEntry, 0);
        });
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", true}, {"Docs", false}}));
        EXPECT_EQ(d.query(SelectedDisplay), "Docs") << "the saved selection comes back";
        d.requestClose();
    });
}

TEST_F(BrowsingTest, AFailedFetchLeavesTheListTheHistoryAndRecentAsTheyWere) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // The item list and the page are compared by address, so even a rebuilt list with the same
        // contents would count as a change.
        const auto before = *d.query(
            [] { return std::tuple(Engine.CurrentItems, Engine.CurrentPage, Engine.PageCounter); });
        selectRow(d, 2);
        EXPECT_EQ(d.query(SelectedDisplay), "Gone");
        Press(d, "Enter");
        EXPECT_TRUE(WaitForStatus(d, kStatusCannotConnect)) << "Unable to connect to host";
        EXPECT_EQ(d.query([] {
            return std::tuple(Engine.CurrentItems, Engine.CurrentPage, Engine.PageCounter);
        }),
                  before);
        EXPECT_EQ(d.query(RecentPageEntries), (std::vector<RecentEntry>{{"Home", true}}));
        EXPECT_EQ(d.query(MainCaption), "Home");
        // The failed transfer has to release the busy flag as well.
        EXPECT_EQ(d.query([] { return Shell.Busy; }), 0);
        d.requestClose();
    });
}

TEST_F(BrowsingTest, AFailedRevisitStaysOnThePageItCameFrom) {
    // Docs lives on a second server, so the first can go away.
    auto docsServer = std::make_unique<ScriptedServer>(Script().readRequest().send(docs_));
    // Held by pointer so that the test can destroy this server halfway through while the one for
    // Docs lives on.
    auto homeServer = std::make_unique<ScriptedServer>(
        Script().readRequest().send(MenuLine('1', "Docs", "1/docs", docsServer->port()) + ".\r\n"));
    const std::string commandLine =
        "-NHome -H127.0.0.1 -P" + std::to_string(homeServer->port()) + " -S1/home";
    runProgram(commandLine, [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // This Home has a single entry, so Docs is at row 0 and not at 1 as in the fixture's menu.
        selectRow(d, 0);
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));
        const auto docsItems = *d.query([] { return Engine.CurrentItems; });
        // Only now, with Docs loaded, does the server for Home go away, so the revisit below has
        // nothing to connect to.
        homeServer.reset();

        Press(d, "Ctrl+B");
        EXPECT_TRUE(WaitForStatus(d, kStatusCannotConnect)) << "Unable to connect to host";
        EXPECT_EQ(d.query(MainCaption), "Docs");
        // The same list address shows that the items of Docs were not replaced while the fetch was
        // being tried.
        EXPECT_EQ(d.query([] { return Engine.CurrentItems; }), docsItems);
        EXPECT_EQ(d.query([] { return std::string(Engine.CurrentPage->display.view()); }), "Docs");
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", false}, {"Docs", true}}));
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 1) << "back can be tried again";
        d.requestClose();
    });
}

TEST_F(BrowsingTest, CopyPutsTheSelectedDisplayStringOnTheClipboard) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        const win::POINT docs = *d.query([] { return ListRowPoint(1); });
        d.click(docs.x, docs.y);
        Press(d, "Ctrl+C");
        EXPECT_EQ(d.query([this] { return host_.clipboardText(); }), "Docs");
        EXPECT_EQ(d.query([] {
            // Clipboard data may be read only between opening and closing it. "Docs" has 4
            // characters, and the terminating zero makes 5.
            win::OpenClipboard(Shell.MainWindow);
            const win::DWORD size = win::GlobalSize(win::GetClipboardData(win::CF_TEXT));
            win::CloseClipboard();
            return size;
        }),
                  5u)
            << "the text and its terminating zero";

        // While another window holds the clipboard open nothing is copied.
        const win::POINT readme = *d.query([] { return ListRowPoint(0); });
        // A different row is selected first, so a copy that went through would show as "Readme"
        // instead of the earlier "Docs".
        d.click(readme.x, readme.y);
        // The status bar's window holds the clipboard, so the main window cannot open it when
        // Ctrl+C arrives. It is closed again before the text is read back.
        d.run([] { win::OpenClipboard(Shell.StatusBarWindow); });
        Press(d, "Ctrl+C");
        d.run([] { win::CloseClipboard(); });
        EXPECT_EQ(d.query([this] { return host_.clipboardText(); }), "Docs");
        d.requestClose();
    });
}

}  // namespace
}  // namespace e2e
