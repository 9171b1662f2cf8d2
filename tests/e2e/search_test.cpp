// Index searches through the whole program: a '7' entry asks for the words
// before it connects, sends them after the selector and shows the result
// menu as a page titled by the search, and going back to that page asks the
// same search again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "tests/e2e/configuration_steps.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/support/scripted_server.h"
#include "views/help_button.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::testing::WaitForDialogTemplate;

// Drives searches with the keyboard and menus against a scripted server and checks the caption,
// the bytes of the last request and the entries on show. The script acts on its own thread while
// the program runs on the test's, so program state is read through d.query or d.waitUntil. A test
// sets the server's next answer before the key press or click that makes the program connect; set
// later, the old answer could be served. Connection counts taken around an open dialog show that
// nothing is sent before the words are confirmed.
const std::string kIdleBanner = "Tunnelix\x99  (c) 1993-1994 Burrow Works";

// Walks the engine's linked list on the UI thread and copies the texts, so the result stays valid
// when a later page replaces the items. No items give an empty vector.
std::vector<std::string> Displays() {
    std::vector<std::string> displays;
    for (const GopherItem* item = Engine.CurrentItems; item; item = item->next)
        displays.emplace_back(item->display().view());
    return displays;
}

class SearchTest : public ProgramTest {
  protected:
    // A line holding a single dot ends a gopher menu.
    std::string menu(const std::string& lines) const { return lines + ".\r\n"; }
    std::string topMenu() const {
        // Type 7 marks an index search in gopher, which is what makes the program ask for words.
        // The entry points back at this same server, so the search request lands in
        // server_.received().
        return menu(MenuLine('7', "Find holes", "/find", server_.port()));
    }
    std::string results() const {
        return menu(MenuLine('1', "Hole one", "/hole1", server_.port()) +
                    MenuLine('0', "Hole two", "/hole2", server_.port()));
    }
    // Does not stop the test when the caption is wrong. The message then gives the caption found,
    // which tells a page that never loaded from one with another title.
    void waitForCaption(Driver& d, const std::string& caption) {
        EXPECT_TRUE(WaitForCaption(d, caption))
            << "caption " << *d.query(MainCaption) << ", not " << caption;
    }
    // Needs at least one received request, so callers first wait for a page or a connection.
    std::string lastRequest() const { return server_.received().back(); }
    // Opens the selected search and waits for its dialog.
    win::HWND openSearch(Driver& d) {
        Press(d, "Down");
        Press(d, "Enter");
        // Null when the dialog does not come, so callers check the result before they use it.
        return WaitForDialogTemplate(d, kSearchDialog);
    }

    // Starts with an empty script; the tests set the real one before runProgram, as the menus
    // contain the server's port.
    ScriptedServer server_{Script()};
};

TEST_F(SearchTest, TheWordsFollowTheSelectorAndTheResultIsAPageTitledBySearch) {
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        // Taken once Home is on show, so the fetch of that page is already counted.
        const int connections = server_.connectionCount();
        const win::HWND dialog = openSearch(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.query([&] { return win::automation::WindowText(dialog); }), "Find holes");
        EXPECT_EQ(server_.connectionCount(), connections) << "no connection while the user types";
        // The dialog is still open and nothing has connected, so the answer can be swapped here
        // without a race.
        server_.setScript(Script().readRequest().send(results()));
        d.type("gopher holes");
        Press(d, "Enter");
        waitForCaption(d, "Find holes");
        // The request is the selector, a tab, the words and a line end.
        EXPECT_EQ(lastRequest(), "/find\tgopher holes\r\n");
        EXPECT_EQ(d.query(Displays), (std::vector<std::string>{"Hole one", "Hole two"}));
        // Waited for rather than read once, because the caption can change before the status line
        // returns to the banner.
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kProgramWaitMs));

        server_.setScript(Script().readRequest().send(topMenu()));
        Press(d, "Ctrl+B");
        waitForCaption(d, "Home");
        // Going back fetches the page anew, and the top page has an empty selector, so the request
        // is a bare line end.
        EXPECT_EQ(lastRequest(), "\r\n");
    });
}

TEST_F(SearchTest, GoingBackToAResultPageAsksTheSameSearchAgain) {
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        ASSERT_NE(openSearch(d), nullptr);
        server_.setScript(Script().readRequest().send(results()));
        d.type("gopher holes");
        Press(d, "Enter");
        waitForCaption(d, "Find holes");

        // The port 70 in this entry is never used, as the test shows the page but does not open
        // its entry.
        server_.setScript(Script().readRequest().send(menu(MenuLine('0', "Inside", "/in", 70))));
        // Down selects the first result, so Enter opens "Hole one" and its display becomes the
        // next caption.
        Press(d, "Down");
        Press(d, "Enter");
        waitForCaption(d, "Hole one");

        server_.setScript(Script().readRequest().send(results()));
        Press(d, "Ctrl+B");
        waitForCaption(d, "Find holes");
        // No dialog was answered on the way back, so the words must have been kept with the page.
        EXPECT_EQ(lastRequest(), "/find\tgopher holes\r\n");
        EXPECT_EQ(d.query(Displays), (std::vector<std::string>{"Hole one", "Hole two"}));

        // The Recent entry of the search page (page 1) from the top page.
        server_.setScript(Script().readRequest().send(topMenu()));
        Press(d, "Ctrl+B");
        waitForCaption(d, "Home");
        server_.setScript(Script().readRequest().send(results()));
        // The click below takes entry 3: 0 is Previous Site, 1 the separator, 2 page 0 (Home) and
        // 3 page 1, the search.
        const int connections = server_.connectionCount();
        // Recent: Previous Site, a separator, then a line per page.
        ClickMenuEntry(d, "Alt+R", 4, 3);
        // Proves that the revisit asks the server again instead of showing the results from
        // memory.
        EXPECT_TRUE(
            server_.waitForConnections(connections + 1, std::chrono::milliseconds(kProgramWaitMs)));
        waitForCaption(d, "Find holes");
        EXPECT_EQ(lastRequest(), "/find\tgopher holes\r\n");
        EXPECT_EQ(d.query(Displays), (std::vector<std::string>{"Hole one", "Hole two"}));
    });
}

TEST_F(SearchTest, CancelConnectsToNothingAndShowsTheBanner) {
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        // Keeping the page shows another status first, so the banner is the
        // cancel's.
        Press(d, "Ctrl+A");
        EXPECT_TRUE(
            d.waitUntil([] { return StatusLine() == "Bookmark added to lists"; }, kProgramWaitMs));
        // Counted after the bookmark is added and just before the dialog opens, so any increase
        // would be due to the cancelled search.
        const int connections = server_.connectionCount();
        ASSERT_NE(openSearch(d), nullptr);
        d.type("never sent");
        Press(d, "Escape");
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kProgramWaitMs));
        // There is no event to wait for when nothing happens, so a connection started late gets a
        // moment to show up before the count is compared.
        d.sleep(200);
        EXPECT_EQ(server_.connectionCount(), connections);
        EXPECT_EQ(d.query(MainCaption), "Home");
    });
}

TEST_F(SearchTest, ABookmarkedSearchAsksForItsWordsFromTheBookmarksMenu) {
    // Written before the start so that the entry is in the Bookmarks menu. Its name differs from
    // the "Find holes" of the top menu, which shows that the dialog and the page take their title
    // from the bookmark.
    ScratchDirectory::Write(scratch_.inConfig(kBookmarkFile),
                            "[BookMarks]\nTotal=1\nBookmark0=Kept search\nType0=7\n"
                            "Selector0=/find\nAddress0=127.0.0.1\nPort0=" +
                                std::to_string(server_.port()) + "\n");
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        const int connections = server_.connectionCount();
        // Bookmarks: Add, List..., a separator, then the bookmarks.
        ClickMenuEntry(d, "Alt+B", 3, 3);
        // The click above takes entry 3, the first bookmark, after Add at 0, List... at 1 and the
        // separator at 2.
        const win::HWND dialog = WaitForDialogTemplate(d, kSearchDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.query([&] { return win::automation::WindowText(dialog); }), "Kept search");
        EXPECT_EQ(server_.connectionCount(), connections);
        server_.setScript(Script().readRequest().send(results()));
        d.type("rabbits");
        Press(d, "Enter");
        waitForCaption(d, "Kept search");
        EXPECT_EQ(lastRequest(), "/find\trabbits\r\n");
        EXPECT_EQ(d.query(Displays), (std::vector<std::string>{"Hole one", "Hole two"}));
    });
}

TEST_F(SearchTest, TheHelpIconOpensTheSearchTopic) {
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        const win::HWND dialog = openSearch(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(HelpOpenedBy(d, dialog, kHelpButtonId), "Tunnelix Help - Search String dialog");
        // Leaves the search dialog without sending anything, so the script ends with no dialog
        // open.
        Press(d, "Escape");
    });
}

TEST_F(SearchTest, ATabOrLineBreakInTheWordsIsSentAsABlank) {
    server_.setScript(Script().readRequest().send(topMenu()));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        waitForCaption(d, "Home");
        const win::HWND dialog = openSearch(d);
        ASSERT_NE(dialog, nullptr);
        server_.setScript(Script().readRequest().send(results()));
        // The text is put straight into the field, because a typed Tab or Enter would act on the
        // dialog instead of entering a character.
        d.query([&] { return win::SetDlgItemText(dialog, kSearchWordsField, "a\tb\r\nc"); });
        Press(d, "Enter");
        waitForCaption(d, "Find holes");
        // Tab, carriage return and line feed each become one blank, so "a\tb\r\nc" gives one blank
        // after a and two after b. Sent as they are, the tab would start another field and the
        // line end would cut the request short.
        EXPECT_EQ(lastRequest(), "/find\ta b  c\r\n");
    });
}

TEST_F(SearchTest, ASearchNamedOnTheCommandLineAsksForItsWordsFirst) {
    // The results are the first answer here, as the program starts on the search itself and no top
    // menu is fetched.
    server_.setScript(Script().readRequest().send(results()));
    runProgram("-NFinder -T7 -S/find -H127.0.0.1 -P" + std::to_string(server_.port()),
               [&](Driver& d) {
                   const win::HWND dialog = WaitForDialogTemplate(d, kSearchDialog);
                   ASSERT_NE(dialog, nullptr);
                   // Zero rather than a count taken earlier, since no page comes before the
                   // dialog.
                   EXPECT_EQ(server_.connectionCount(), 0);
                   d.type("rabbits");
                   Press(d, "Enter");
                   waitForCaption(d, "Finder");
                   EXPECT_EQ(lastRequest(), "/find\trabbits\r\n");
               });
}

}  // namespace
}  // namespace e2e
