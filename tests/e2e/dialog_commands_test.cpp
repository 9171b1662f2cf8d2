// New Gopher and About through the whole program: what the main window does
// with the New Gopher dialog's answer, and the About box from the Help menu.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "dialogs/new_gopher_dialog.h"
#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/about_dialog.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindControl;
using win::automation::FindVisibleDialogById;

// The three edit fields of the New Gopher dialog as text, used both for what a test enters and for
// what it reads back; the port is therefore a string.
struct Fields {
    std::string description;
    std::string address;
    std::string port;
};

// The server the program takes as its current one, with the port as a number, in a form that can
// be compared before and after a dialog.
struct CurrentServer {
    std::string description;
    std::string address;
    int port;
    bool operator==(const CurrentServer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CurrentServer& s) {
    return out << '{' << s.description << ", " << s.address << ", " << s.port << '}';
}

// Copies the texts into strings of their own, so the result stays as it was when the settings
// change later.
CurrentServer CurrentServerFields() {
    return {std::string(Settings.CurrentDescription.view()),
            std::string(Settings.CurrentAddress.view()), Settings.CurrentPort};
}

// Two servers keep the traffic apart: home_ gives the start page and other_ is the one entered in
// New Gopher. Their connection counts then tell which of them was asked.
class DialogCommandsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The scripts are set here because the menu lines carry the port of the server that sends
        // them. "Docs" points back to home_, which answers it with the same menu, so opening it
        // makes a second page and a second connection.
        home_.setScript(
            Script().readRequest().send(MenuLine('1', "Docs", "1/docs", home_.port()) + ".\r\n"));
        other_.setScript(Script().readRequest().send(
            MenuLine('0', "Elsewhere", "/elsewhere", other_.port()) + ".\r\n"));
    }
    std::string homeCommandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(home_.port());
    }

    // The condition stores the handle as it looks, so the result is the dialog that ended the
    // wait, or null when none opened in time.
    win::HWND waitForDialog(Driver& d, int id) {
        win::HWND dialog = nullptr;
        d.waitUntil(
            [&] {
                dialog = FindVisibleDialogById(id);
                return dialog != nullptr;
            },
            kProgramWaitMs);
        return dialog;
    }
    // Ctrl+N, the fields filled in, then the button (Enter connects,
    // Escape cancels).
    void newGopher(Driver& d, const Fields& f, const char* button) {
        Press(d, "Ctrl+N");
        answerNewGopher(d, f, button);
    }
    void answerNewGopher(Driver& d, const Fields& f, const char* button) {
        win::HWND dialog = waitForDialog(d, kNewGopherDialog);
        ASSERT_NE(dialog, nullptr);
        // The texts are set and not typed, which replaces whatever the dialog had put into the
        // fields when it opened.
        d.run([&] {
            win::SetWindowText(FindControl(dialog, kNewGopherDescriptionField),
                               f.description.c_str());
            win::SetWindowText(FindControl(dialog, kNewGopherAddressField), f.address.c_str());
            win::SetWindowText(FindControl(dialog, kNewGopherPortField), f.port.c_str());
        });
        Press(d, button);
        // Returning only after the dialog has gone lets the caller look at the main window next,
        // whichever button was pressed.
        EXPECT_TRUE(
            d.waitUntil([] { return !FindVisibleDialogById(kNewGopherDialog); }, kProgramWaitMs));
    }
    Fields otherServer(const std::string& description) const {
        return {description, "127.0.0.1", std::to_string(other_.port())};
    }

    ScriptedServer home_{Script()};
    ScriptedServer other_{Script()};
};

TEST_F(DialogCommandsTest, AFirstConnectWithoutADescriptionShowsTheServerUnderItsAddress) {
    // The saved default names a different server from the one connected to below, so the test can
    // tell that the connection left ServerAddress alone.
    writeSettings("[Defaults]\nServerAddress=default.example\nServerPort=70\nConnect=0\n");
    const std::string settingsBefore = settingsOnDisk();
    runProgram("", [&](Driver& d) {
        newGopher(d, otherServer(""), "Enter");
        ASSERT_TRUE(WaitForCaption(d, "127.0.0.1"));
        // With the description left empty, the address stands in for it: in the settings, in the
        // caption and in the list of recent pages.
        EXPECT_EQ(d.query(CurrentServerFields),
                  (CurrentServer{"127.0.0.1", "127.0.0.1", other_.port()}));
        EXPECT_EQ(d.query(RecentPageEntries), (std::vector<RecentEntry>{{"127.0.0.1", true}}));
        EXPECT_TRUE(*d.query([] {
            return Shell.PageShown == 1 && Shell.Busy == 0 && Shell.WinsockStarted == 1 &&
                   Engine.FirstPage == Engine.CurrentPage && Engine.CurrentPage;
        }));
        EXPECT_EQ(d.query([] { return std::string(Settings.ServerAddress.view()); }),
                  "default.example");
        EXPECT_EQ(settingsOnDisk(), settingsBefore) << "Connect writes nothing";
    });
    // An empty selector still makes a request, which is nothing but the line end.
    EXPECT_EQ(other_.received(), (std::vector<std::string>{"\r\n"})) << "the empty selector";
}

TEST_F(DialogCommandsTest, ConnectFromAPageMakesAChildPageAndReopeningShowsTheLastServer) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        newGopher(d, otherServer("Other"), "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Other"));
        // The page that was on display becomes the parent of the new one, so there is somewhere to
        // go back to.
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 1);
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", false}, {"Other", true}}));

        Press(d, "Ctrl+N");
        win::HWND dialog = waitForDialog(d, kNewGopherDialog);
        ASSERT_NE(dialog, nullptr);
        const auto shown = d.query([dialog] {
            return Fields{
                win::automation::WindowText(FindControl(dialog, kNewGopherDescriptionField)),
                win::automation::WindowText(FindControl(dialog, kNewGopherAddressField)),
                win::automation::WindowText(FindControl(dialog, kNewGopherPortField))};
        });
        // The address and port come back from the last connection, while the description starts
        // empty again even though "Other" was given.
        EXPECT_EQ(shown->description, "");
        EXPECT_EQ(shown->address, "127.0.0.1");
        EXPECT_EQ(shown->port, std::to_string(other_.port()));
        Press(d, "Escape");
    });
}

TEST_F(DialogCommandsTest, CancelLeavesTheServerAndThePageAlone) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Taken before the dialog opens, so that a cancelled dialog which had already stored its
        // fields would show up as a difference.
        const CurrentServer before = *d.query(CurrentServerFields);
        const auto page = d.query([] { return Engine.CurrentPage; });
        newGopher(d, otherServer("Other"), "Escape");
        EXPECT_EQ(d.query(CurrentServerFields), before);
        EXPECT_EQ(d.query([] { return Engine.CurrentPage; }), page);
        EXPECT_EQ(d.query(MainCaption), "Home");
    });
    // Counted after the program has ended, so a late connection would be seen too. The one to
    // home_ is the start page.
    EXPECT_EQ(other_.connectionCount(), 0);
    EXPECT_EQ(home_.connectionCount(), 1);
}

TEST_F(DialogCommandsTest, AFailedConnectKeepsThePageAndLeavesBackAsItWas) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        const auto page = d.query([] { return Engine.CurrentPage; });
        // A port on which nobody listens, so the connection fails without a server having to take
        // part.
        newGopher(d, {"Nobody", "127.0.0.1", std::to_string(ClosedPort())}, "Enter");
        EXPECT_EQ(d.query(ShownStatusId), kStatusCannotConnect);
        EXPECT_EQ(d.query([] { return Engine.CurrentPage; }), page);
        EXPECT_EQ(d.query(MainCaption), "Home");
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 0)
            << "the page on display still has no parent";
    });
}

TEST_F(DialogCommandsTest, AFailedFirstConnectLeavesNothingToOpen) {
    runProgram("", [&](Driver& d) {
        newGopher(d, {"Nobody", "127.0.0.1", std::to_string(ClosedPort())}, "Enter");
        // A first connection that fails must not leave a half-made page behind: both page pointers
        // stay null and the program is no longer busy.
        EXPECT_TRUE(*d.query([] {
            return Shell.PageShown == 0 && Shell.Busy == 0 && !Engine.FirstPage &&
                   !Engine.CurrentPage;
        }));
        // The list is empty, but the point of its first row can still be worked out, and the
        // double click there has to be answered with a status and not with a fetch.
        const win::POINT inList = *d.query([] { return ListRowPoint(0); });
        d.doubleClick(inList.x, inList.y);
        EXPECT_EQ(d.query(ShownStatusId), kStatusNoConnection) << "No connection in place";
    });
}

// A history revisit is a fetch like any other: while it waits, New Gopher
// is grayed and opening an entry is refused, since Windows Sockets take one
// blocking call at a time. Cancelled before the server answered, it leaves
// the page it started from on display.
TEST_F(DialogCommandsTest, DuringARevisitNewGopherIsGrayedAndOpeningIsRefused) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Docs"));
        // Changed once "Docs" is on display, so the request that now stalls is the one made by
        // going back.
        home_.setScript(Script().readRequest().stall());
        Press(d, "Ctrl+B");
        // The third connection is the revisit; the first two fetched "Home" and "Docs".
        ASSERT_TRUE(home_.waitForConnections(3, std::chrono::milliseconds(kProgramWaitMs)));
        EXPECT_EQ(d.query([] { return Shell.Busy; }), 1);

        Press(d, "Alt+F");
        EXPECT_TRUE(*d.query([] {
            win::HMENU file = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kFileMenu);
            return (win::GetMenuState(file, kCmdNewGopher, win::MF_BYCOMMAND) & win::MF_GRAYED) !=
                   0;
        })) << "New Gopher while a revisit waits";
        // The first Escape closes the File menu and the second leaves the menu bar; otherwise the
        // double click below would be taken by the menu.
        Press(d, "Esc");
        Press(d, "Esc");

        const win::POINT entry = *d.query([] { return ListRowPoint(0); });
        d.doubleClick(entry.x, entry.y);
        EXPECT_EQ(d.query(StatusLine), "Previous connection in progress");
        // The revisit alone accounts for the 1; a transaction started from within it would have
        // made the depth 2.
        EXPECT_EQ(d.query([] { return Shell.TransactionDepth; }), 1) << "no second transaction";

        Press(d, "Alt+.");
        EXPECT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 0; }, kProgramWaitMs));
        EXPECT_EQ(d.query(StatusLine), "Request Canceled.");
        // The revisit was cancelled before a page came, so "Docs" keeps the caption and its mark
        // among the recent pages.
        EXPECT_EQ(d.query(MainCaption), "Docs");
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Home", false}, {"Docs", true}}));
        EXPECT_EQ(d.query([] { return Shell.Busy; }), 0);
    });
    EXPECT_EQ(other_.connectionCount(), 0);
    // Still the three from before: the refused double click never reached the server.
    EXPECT_EQ(home_.connectionCount(), 3);
}

TEST_F(DialogCommandsTest, AboutOpensFromTheHelpMenuAndCloses) {
    runProgram("", [&](Driver& d) {
        Press(d, "Alt+H");
        Press(d, "A");
        win::HWND about = waitForDialog(d, kAboutDialog);
        ASSERT_NE(about, nullptr);
        // For a dialog GetParent gives the owner, here the main window that the dialog disables
        // while it is open.
        EXPECT_EQ(d.query([about] { return win::GetParent(about) == Shell.MainWindow; }), true);
        EXPECT_EQ(d.query([] { return win::IsWindowEnabled(Shell.MainWindow) != 0; }), false)
            << "modal over the main window";
        Press(d, "Enter");
        EXPECT_TRUE(
            d.waitUntil([] { return !FindVisibleDialogById(kAboutDialog); }, kProgramWaitMs));
        // The main window has to be enabled again once the dialog is gone, or it would take no
        // more input.
        EXPECT_EQ(d.query([] { return win::IsWindowEnabled(Shell.MainWindow) != 0; }), true);
    });
}

}  // namespace
}  // namespace e2e
