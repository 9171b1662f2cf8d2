// The main window's commands through the whole program: the menu states
// that WM_INITMENUPOPUP sets, the routing of ids after the Bookmarks and
// Recent pop-ups, help, and Exit.
#include <gtest/gtest.h>

#include "platform/automation/window_query.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// What opening pop-up `position` of the menu bar tells the main window.
void OpenPopup(int position) {
    // No pop-up is opened on the screen: the message goes straight to the window procedure, with
    // the pop-up in wParam, its position in the low word of lParam and 0 in the high word for a
    // menu that is not the window menu.
    win::HMENU popup = win::GetSubMenu(win::GetMenu(Shell.MainWindow), position);
    win::SendMessage(Shell.MainWindow, win::WM_INITMENUPOPUP, win::HandleToWParam(popup),
                     win::MAKELONG(static_cast<win::WORD>(position), 0));
}

bool Grayed(win::UINT command) {
    const win::UINT state =
        win::GetMenuState(win::GetMenu(Shell.MainWindow), command, win::MF_BYCOMMAND);
    return (state & win::MF_GRAYED) != 0;
}

// The grayed flags of New Gopher, Save As, View Item, Alternate Views,
// Attribute Info, Copy, Cut, Paste and Previous Site, after their pop-ups
// have been opened.
std::vector<bool> ItemCommandStates() {
    // Opening comes first, as it is what updates the flags; the tests' expected vectors follow the
    // order of the command list below.
    OpenPopup(kFileMenu);
    OpenPopup(kEditMenu);
    OpenPopup(kRecentMenu);
    std::vector<bool> grayed;
    for (win::UINT command : {kCmdNewGopher, kCmdSaveAs, kCmdViewItem, kCmdAlternateViews,
                              kCmdAttributeInfo, kCmdCopy, kCmdCut, kCmdPaste, kCmdPreviousSite})
        grayed.push_back(Grayed(command));
    return grayed;
}

// Gives the caption with its topic, or an empty string while no help window is visible.
std::string HelpCaption() {
    win::HWND help = win::automation::FindVisibleWindowByCaption("Tunnelix Help*");
    return help ? win::automation::WindowText(help) : "";
}

// Each test starts the program on a loopback server whose Home page has two entries: Readme, a
// text file, and Docs, a directory. The first Down selects Readme and the second Docs.
class CommandsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The menu lines carry the server's own port, so the server is made with an empty script
        // and gets the real one once the port is known.
        const int port = server_.port();
        server_.setScript(Script().readRequest().send(MenuLine('0', "Readme", "/readme", port) +
                                                      MenuLine('1', "Docs", "1/docs", port) +
                                                      ".\r\n"));
    }
    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }

    ScriptedServer server_{Script()};
};

TEST_F(CommandsTest, EntryCommandsAreGrayedWithoutASelectionAndWhileBusy) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // With nothing selected only New Gopher and Previous Site, the first and last flags, are
        // enabled.
        EXPECT_EQ(d.query(ItemCommandStates),
                  (std::vector<bool>{false, true, true, true, true, true, true, true, false}));
        Press(d, "Down");
        // Readme is selected now: Save As, View Item, Attribute Info and Copy lose their gray, Cut
        // and Paste keep it.
        EXPECT_EQ(d.query(ItemCommandStates),
                  (std::vector<bool>{false, false, false, true, false, false, true, true, false}))
            << "Alternate Views needs a Gopher+ page";
        EXPECT_EQ(d.query([] {
            // Busy goes back to 0 in the same query, so the close below does not meet a busy
            // program.
            Shell.Busy = 1;
            std::vector<bool> states = ItemCommandStates();
            Shell.Busy = 0;
            return states;
        }),
                  (std::vector<bool>{true, true, true, true, true, true, true, true, true}));
        d.requestClose();
    });
}

TEST_F(CommandsTest, F1OpensHelpOnTheSelectionsContextAndClosingTheProgramClosesIt) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "F1");
        EXPECT_EQ(d.query(HelpCaption), "Tunnelix Help - Contents");
        // Help was opened last; the main window has to be active again for the Down keys to move
        // its selection.
        d.run([] { win::SetActiveWindow(Shell.MainWindow); });
        Press(d, "Down");
        Press(d, "Down");
        Press(d, "F1");
        EXPECT_EQ(d.query(HelpCaption), "Tunnelix Help - Directory or Server");
        d.run([] { win::SendMessage(Shell.MainWindow, win::WM_COMMAND, kCmdHelpGopherPlus, 0); });
        EXPECT_EQ(d.query(HelpCaption), "Tunnelix Help - What is Gopher+?");
        d.requestClose();
        d.waitIdle();
    });
    EXPECT_EQ(win::automation::FindVisibleWindowByCaption("Tunnelix Help*"), nullptr);
}

// Ids outside every pop-up are taken by the rule of a pop-up that was
// opened and closed without a choice.
TEST_F(CommandsTest, APopUpClosedWithoutAChoiceTakesTheNextCommand) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // The pop-up is opened without a choice, so the Recent rule takes F1 and is then used up;
        // the first Alt+S below goes by the ordinary routing.
        d.run([] { OpenPopup(kRecentMenu); });
        Press(d, "F1");
        EXPECT_EQ(d.query(HelpCaption), "") << "the Recent rule finds no page for F1's id";

        const std::string bookmarks = scratch_.inConfig("tnxbkmrk.ini");
        Press(d, "Alt+S");
        EXPECT_FALSE(ScratchDirectory::Exists(bookmarks)) << "Alt+S alone saves nothing";
        // The same key with the Bookmarks pop-up opened first: the check before it shows that the
        // file comes from this step.
        d.run([] { OpenPopup(kBookmarksMenu); });
        Press(d, "Alt+S");
        EXPECT_TRUE(ScratchDirectory::Exists(bookmarks)) << "the Bookmarks rule saves the file";
        d.requestClose();
    });
}

TEST_F(CommandsTest, SavingADirectoryEntryAddsItToTheBookmarks) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        Press(d, "Down");
        Press(d, "Ctrl+Enter");
        EXPECT_TRUE(d.waitUntil([] { return Shell.BookmarkCount == 1; }, kProgramWaitMs));
        EXPECT_EQ(d.query([] { return std::string(Shell.BookmarkList->next->display().view()); }),
                  "Docs");
        EXPECT_EQ(d.query(MainCaption), "Home") << "no page is made for a bookmark";
        d.requestClose();
    });
    // Read after the run has ended, so this sees what the program left on disk.
    EXPECT_NE(ScratchDirectory::Read(scratch_.inConfig("tnxbkmrk.ini")).find("Docs"),
              std::string::npos);
}

TEST_F(CommandsTest, ExitClosesTheProgram) {
    const int result = runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // This test makes no requestClose call; the close comes from the key's command.
        Press(d, "Ctrl+Q");
        d.waitIdle();
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(settingsOnDisk().empty());
}

}  // namespace
}  // namespace e2e
