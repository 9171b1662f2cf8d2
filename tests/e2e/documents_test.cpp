// Documents through the whole program: a text entry opened from the list
// is received into a file that the associated application is given, and
// the file, named only for viewing, is deleted when the program closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"
#include "tests/e2e/launch_recorder.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Script;
using testsupport::ScriptedServer;

// Runs the program against one server, with a recorder standing in for the external applications.
// What it was started with is read back as text, one argument on each line, and compared with what
// the entry should have led to.
class DocumentsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Made here and not with the fixture, because the recorder is built from the scratch
        // directory's path; that is why the member is optional.
        recorder_.emplace(scratch_.path());
    }
    void TearDown() override { recorder_.reset(); }

    fs::path recorder() const { return recorder_->script(); }
    fs::path downloads() const { return fs::path(scratch_.path()) / "downloads"; }

    std::vector<std::string> launchesSoFar() const { return recorder_->launchesSoFar(); }
    // The count is the total since the test began, not the number of new launches: a test waits
    // for 1, then 2, then 3.
    std::string waitForLaunch(Driver& d, std::size_t count) const {
        return recorder_->waitForLaunch(d, count);
    }
    // Empty as long as nothing has been started, which lets a test ask again and again until a
    // launch appears.
    std::string firstLaunch() const {
        const std::vector<std::string> texts = launchesSoFar();
        return texts.empty() ? std::string() : texts.front();
    }

    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }
    // One association row of the settings file's [Extensions] section.
    std::string association(int n, const char* extension, char type,
                            const std::string& application) const {
        // Rows are numbered from 0, and the section's Total has to name how many there are. For
        // row 1 with "WRI" and '0' this gives Extension1=WRI, Type1=0, Application1 with the
        // command, and Execute1=TRUE.
        const std::string i = std::to_string(n);
        return "Extension" + i + "=" + extension + "\nType" + i + "=" + type + "\nApplication" + i +
               "=" + application + "\nExecute" + i + "=TRUE\n";
    }
    // Opens the entry in row `row` of the list with Enter.
    void openRow(Driver& d, int row) {
        // The click selects the row and Enter opens it, so a test can go to a given row whatever
        // was selected before.
        const win::POINT point = *d.query([row] { return ListRowPoint(row); });
        d.click(point.x, point.y);
        Press(d, "Enter");
    }

    std::optional<LaunchRecorder> recorder_;
    ScriptedServer server_{Script()};
};

// The active window once it is a new one, other than the main window and its bar.
win::HWND WaitForNewActiveWindow(Driver& d, win::HWND previous) {
    // Pass null for the first dialog, or the dialog already open to wait for another one on top of
    // it. The result is null when no such window became active in time.
    win::HWND found = nullptr;
    d.waitUntil(
        [&] {
            const win::HWND active = win::GetActiveWindow();
            if (!active || active == previous || active == Shell.MainWindow ||
                active == Shell.StatusBarWindow)
                return false;
            found = active;
            return true;
        },
        kProgramWaitMs);
    return found;
}

TEST_F(DocumentsTest, AViewedTextIsHandedToItsApplicationAndDeletedAtClose) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    std::string viewed;
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Replaced only after the menu has arrived, so the next request, the one for the document,
        // gets the text. Set any earlier, it could have been sent as the answer to the menu
        // request.
        server_.setScript(Script().readRequest().send("Notes of the release.\r\n.\r\n"));
        Press(d, "Down");
        Press(d, "Enter");
        // Looks every 50 ms until a launch is recorded, and gives up after kProgramWaitMs so that
        // a viewer which never starts fails the test instead of hanging it.
        for (int waited = 0; firstLaunch().empty() && waited < kProgramWaitMs; waited += 50)
            d.sleep(50);
        const std::string launch = firstLaunch();
        ASSERT_FALSE(launch.empty()) << "the application was not started";
        // The first line of the record is the first argument, which is the path of the viewed
        // file.
        viewed = launch.substr(0, launch.find('\n'));
        EXPECT_TRUE(fs::exists(viewed)) << viewed;
        EXPECT_EQ(ScratchDirectory::Read(viewed).find("Notes of the release."), 0u);
        EXPECT_EQ(d.query(MainCaption), "Home") << "a document makes no page";
        d.requestClose();
    });
    // A failed ASSERT in the session leaves only the lambda, so the path is checked again here.
    // With an empty path the next check would pass without having looked at a file.
    ASSERT_FALSE(viewed.empty());
    EXPECT_FALSE(fs::exists(viewed)) << "the viewed file outlived the program";
    EXPECT_EQ(server_.received().back(), "/notes.txt\r\n");
}

TEST_F(DocumentsTest, ClosingDuringADownloadDeletesThePartFileOnceTheTransferHasEnded) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    const fs::path downloads = fs::path(scratch_.path()) / "downloads";
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Half a document and then silence keeps the transfer open, so the close arrives while the
        // part file is still being written.
        server_.setScript(Script().readRequest().send("The first half").stall());
        Press(d, "Down");
        Press(d, "Enter");
        // The menu was the first connection, so the second is the document's.
        ASSERT_TRUE(server_.waitForConnections(2, std::chrono::milliseconds(kProgramWaitMs)));
        EXPECT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 1; }, kProgramWaitMs));
        d.requestClose();
    });
    // Looked at after runProgram has returned, when the transfer is over and the program has had
    // its chance to delete the file.
    EXPECT_TRUE(fs::is_empty(downloads)) << "a part file was left behind";
}

// A close that comes while the transaction waits in its Save dialog ends
// the dialog as Cancel and then the program, not after the whole transfer.
TEST_F(DocumentsTest, ClosingWhileTheSaveDialogIsUpCancelsItAndEnds) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    const int result =
        runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Home"));
            server_.setScript(Script().readRequest().send("The first half").stall());
            Press(d, "Down");
            // Ctrl+Enter asks where to keep the entry, while Enter alone would view it; hence the
            // Save dialog.
            Press(d, "Ctrl+Enter");
            ASSERT_TRUE(d.waitUntil(
                [] {
                    const win::HWND active = win::GetActiveWindow();
                    return active && active != Shell.MainWindow && active != Shell.StatusBarWindow;
                },
                kProgramWaitMs))
                << "no Save dialog";
            d.requestClose();
            // The wait has an end, so a program that hangs on the stalled server is reported by
            // the check below.
            for (int waited = 0; !d.ended() && waited < kProgramWaitMs; waited += 50)
                d.sleep(50);
            EXPECT_TRUE(d.ended()) << "the program waited for the stalled transfer";
        });
    EXPECT_EQ(result, 0);
}

// The long text's Save prompt, with the transfer waiting behind it: a close
// from the host or SIGTERM cancels the prompt and the program ends.
TEST_F(DocumentsTest, AProgramCloseDuringTheLongTextSavePromptCancelsItAndEnds) {
    for (const bool bySignal : {false, true}) {
        server_.setScript(Script().readRequest().send(
            MenuLine('0', "Long text", "/long.txt", server_.port()) + ".\r\n"));
        const int result = runProgram(commandLine(), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Home"));
            // At 40,000 bytes the text is long enough for the program to offer to save it, and the
            // stall then keeps the transfer open behind the prompt.
            server_.setScript(Script().readRequest().send(std::string(40'000, 'x')).stall());
            Press(d, "Down");
            Press(d, "Enter");
            ASSERT_NE(WaitForNewActiveWindow(d, nullptr), nullptr) << "no Save prompt";
            // The program runs inside the test's own process, so raise reaches it. It has to catch
            // SIGTERM, since the signal's default action would end the whole test run.
            if (bySignal)
                raise(SIGTERM);
            else
                d.requestClose();
            for (int waited = 0; !d.ended() && waited < kProgramWaitMs; waited += 50)
                d.sleep(50);
            EXPECT_TRUE(d.ended()) << "the Save prompt kept the program open";
        });
        EXPECT_EQ(result, 0) << bySignal;
        // The window's position is written to the settings when the program closes, so finding it
        // shows that the usual closing work was done on this way out as well.
        EXPECT_NE(settingsOnDisk().find("InitialX="), std::string::npos) << bySignal;
    }
}

// Save As under the suggested name, which is the viewed copy's own: the
// file is the user's from then on, so the close keeps it and a later view
// of the entry goes to another name.
TEST_F(DocumentsTest, AFileSavedOverItsViewedCopyOutlivesTheProgram) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    std::string saved;
    std::string viewedLater;
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        server_.setScript(Script().readRequest().send("First version.\r\n"));
        openRow(d, 0);
        const std::string viewed = waitForLaunch(d, 1);
        ASSERT_FALSE(viewed.empty()) << "the viewer was not started";
        // The same path serves first as the viewed copy and later as the file the user saved,
        // which is what makes this case special.
        saved = viewed.substr(0, viewed.find('\n'));

        server_.setScript(Script().readRequest().send("Second version.\r\n"));
        Press(d, "Ctrl+Enter");
        const win::HWND dialog = WaitForNewActiveWindow(d, nullptr);
        ASSERT_NE(dialog, nullptr) << "no Save dialog";
        // The dialog must suggest the viewed copy's own name, or the Enter below would save
        // somewhere else and the test would miss its case.
        EXPECT_EQ(d.query([dialog] {
            char name[256] = {};
            win::GetDlgItemText(dialog, win::edt1, name, sizeof name);
            return std::string(name);
        }),
                  fs::path(saved).filename().string());
        Press(d, "Enter");
        // Passing the Save dialog as the previous window makes this wait for the question that
        // comes up over it; the next Enter answers that question.
        ASSERT_NE(WaitForNewActiveWindow(d, dialog), nullptr) << "no question about replacing";
        Press(d, "Enter");
        ASSERT_FALSE(waitForLaunch(d, 2).empty()) << "the saved file was not opened";
        EXPECT_EQ(ScratchDirectory::Read(saved), "Second version.\r\n");

        server_.setScript(Script().readRequest().send("Third version.\r\n"));
        openRow(d, 0);
        const std::string later = waitForLaunch(d, 3);
        viewedLater = later.substr(0, later.find('\n'));
        // The name now belongs to the user's file, so a new view has to pick another one even
        // though the entry is the same.
        EXPECT_NE(viewedLater, saved);
        EXPECT_EQ(ScratchDirectory::Read(saved), "Second version.\r\n")
            << "viewing wrote over the saved file";
        d.requestClose();
    });
    // Checked after the exit, where the two files part ways: the saved one stays and the copy made
    // only for viewing goes.
    EXPECT_TRUE(fs::exists(saved)) << "the saved file was deleted at exit";
    EXPECT_FALSE(fs::exists(viewedLater)) << "the later viewed copy outlived the program";
}

// An association such as "ssh %3@%1" must not turn a server's value into an
// option of the program: the argument that would begin with it is refused.
TEST_F(DocumentsTest, AServerValueThatReadsAsAnOptionStartsNothing) {
    writeSettings("[Extensions]\nTotal=1\n" +
                  association(0, "", '8', recorder().string() + " %3@%1"));
    server_.setScript(Script().readRequest().send(
        MenuLine('8', "Evil", "-oProxyCommand=sh -c id", server_.port()) +
        MenuLine('8', "Guest", "guest", server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // The second row shows that the association itself works, so the missing launch in the
        // first row comes from its value and not from the setup.
        for (int row : {0, 1}) {
            openRow(d, row);
            ASSERT_NE(WaitForNewActiveWindow(d, nullptr), nullptr) << "no Telnet notice";
            Press(d, "Enter");
            ASSERT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 0; }, kProgramWaitMs));
            if (row == 0) {
                EXPECT_EQ(d.query(StatusLine), "Error activating external application");
                // Time for an application started by mistake to leave its record before the list
                // is found empty.
                d.sleep(300);
                EXPECT_TRUE(launchesSoFar().empty()) << launchesSoFar().front();
            }
        }
        EXPECT_EQ(waitForLaunch(d, 1), "guest@127.0.0.1\n");
        // One launch in all: the refused entry has not turned up late either.
        EXPECT_EQ(launchesSoFar().size(), 1u);
    });
}

// The built-in terminal association: telnet's own port goes without saying,
// any other reaches the terminal.
TEST_F(DocumentsTest, ATelnetEntryOnItsOwnPortOpensTheTerminalOnThatPort) {
    // No settings are written here, so the built-in association applies. The entries differ only
    // in name and port, one with 2323 and one with telnet's 23.
    server_.setScript(Script().readRequest().send(MenuLine('8', "Own port", "", 2323) +
                                                  MenuLine('8', "Telnet port", "", 23) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        openRow(d, 0);
        // One argument to a line: the port follows the host as an argument of its own, and is left
        // out altogether for 23.
        EXPECT_EQ(waitForLaunch(d, 1), "-e\ntelnet\n--\n127.0.0.1\n2323\n");
        openRow(d, 1);
        EXPECT_EQ(waitForLaunch(d, 2), "-e\ntelnet\n--\n127.0.0.1\n");
    });
}

// The record keeps a port in 16 signed bits; %2 is the port itself.
TEST_F(DocumentsTest, APortAbove32767ReachesTheApplicationAsItIs) {
    // Below that limit the signed and the unsigned reading are the same and the test would show
    // nothing. A port of 40000, for example, would come out as -25536 from 16 signed bits.
    ASSERT_GT(server_.port(), 32767) << "the test wants a high loopback port";
    writeSettings("[Extensions]\nTotal=1\n" +
                  association(0, "", '0', recorder().string() + " %1 %2"));
    server_.setScript(
        Script().readRequest().send(MenuLine('0', "Notes", "/notes", server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        server_.setScript(Script().readRequest().send("Notes.\r\n"));
        openRow(d, 0);
        EXPECT_EQ(waitForLaunch(d, 1), "127.0.0.1\n" + std::to_string(server_.port()) + "\n");
    });
}

// The Save dialog's filter puts its extension after the name's last '.',
// and the launch finds the association by that same extension.
TEST_F(DocumentsTest, AFilterExtensionChosenForADottedNameOpensItsApplication) {
    // Both rows are for type '0' and differ in extension, so the recorder is started only if the
    // launch goes by WRI; the TXT row names an application that does not exist.
    writeSettings("[Extensions]\nTotal=2\n" + association(0, "TXT", '0', "absent-viewer") +
                  association(1, "WRI", '0', recorder().string()));
    server_.setScript(
        Script().readRequest().send(MenuLine('0', "Letter", "/letter", server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        server_.setScript(Script().readRequest().send("Dear reader,\r\n"));
        const win::POINT entry = *d.query([] { return ListRowPoint(0); });
        d.click(entry.x, entry.y);
        Press(d, "Ctrl+Enter");
        const win::HWND dialog = WaitForNewActiveWindow(d, nullptr);
        ASSERT_NE(dialog, nullptr) << "no Save dialog";
        d.run([dialog] {
            const win::HWND filters = win::GetDlgItem(dialog, win::cmb1);
            // The index counts from 0, so this is the third filter, which stands for WRI here.
            win::SendMessage(filters, win::CB_SETCURSEL, 2, 0);
            // CB_SETCURSEL sends no notification, so the dialog has to be told of the new choice
            // by hand, just as the combo box would after a user's choice.
            win::SendMessage(dialog, win::WM_COMMAND,
                             static_cast<win::WPARAM>(win::MAKELONG(win::cmb1, win::CBN_SELCHANGE)),
                             static_cast<win::LPARAM>(win::HandleToWParam(filters)));
            // Set after the filter has changed, so that the name the dialog works on at Enter is
            // exactly this one.
            win::SetDlgItemText(dialog, win::edt1, "my.old.letter");
        });
        Press(d, "Enter");
        const std::string launch = waitForLaunch(d, 1);
        // Only the part after the last '.' gives way: "letter" becomes "WRI", while "my.old" keeps
        // its own dot.
        EXPECT_EQ(launch, (downloads() / "my.old.WRI").string() + "\n");
        EXPECT_EQ(ScratchDirectory::Read((downloads() / "my.old.WRI").string()),
                  "Dear reader,\r\n");
    });
}

// A link out of Gopher space ('h', "URL:...") is no document on its server.
TEST_F(DocumentsTest, AWebLinkOpensExactlyItsUrlAndConnectsToNothing) {
    // Holds characters that a shell or a decoding step would change, such as '&', '#' and %20; the
    // address has to arrive as one argument, unaltered.
    const std::string url = "https://example.org/a?b=c&d=%20e#top";
    server_.setScript(Script().readRequest().send(
        MenuLine('h', "Web page", "URL:" + url, server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        openRow(d, 0);
        EXPECT_EQ(waitForLaunch(d, 1), url + "\n");
        EXPECT_EQ(d.query(MainCaption), "Home");
        d.requestClose();
    });
    EXPECT_EQ(server_.connectionCount(), 1) << "only the menu was fetched";
}

TEST_F(DocumentsTest, KeepingAWebLinkKeepsItAsABookmark) {
    server_.setScript(Script().readRequest().send(
        MenuLine('h', "Web page", "URL:https://example.org/", server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        // For a document Ctrl+Enter would ask for a file name. A link has no content to save, so
        // it goes to the bookmarks without a dialog.
        Press(d, "Ctrl+Enter");
        EXPECT_TRUE(
            d.waitUntil([] { return StatusLine() == "Bookmark added to lists"; }, kProgramWaitMs))
            << *d.query(StatusLine);
        d.requestClose();
    });
    EXPECT_TRUE(launchesSoFar().empty());
    EXPECT_EQ(server_.connectionCount(), 1);
    // Read after the program has ended; the bookmark keeps the whole selector, "URL:" included, so
    // it can be opened as a link again.
    EXPECT_NE(
        ScratchDirectory::Read(scratch_.inConfig("tnxbkmrk.ini")).find("URL:https://example.org/"),
        std::string::npos);
}

TEST_F(DocumentsTest, AGopherWebLinkOpensItsMenuAsANewPage) {
    // Has to exist before the menu is written, since its port goes into the link.
    ScriptedServer other(
        Script().readRequest().send(MenuLine('0', "Elsewhere", "/e", 70) + ".\r\n"));
    server_.setScript(Script().readRequest().send(
        MenuLine('h', "Other burrow",
                 "URL:gopher://127.0.0.1:" + std::to_string(other.port()) + "/1/other%20menu",
                 server_.port()) +
        ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        openRow(d, 0);
        EXPECT_TRUE(WaitForCaption(d, "Other burrow"));
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 1);
        d.requestClose();
    });
    // In the link's path the '1' after the first slash is the item type and is not sent. The rest
    // is the selector with its escapes undone, so /1/other%20menu asks for "/other menu".
    EXPECT_EQ(other.received(), std::vector<std::string>{"/other menu\r\n"});
    EXPECT_EQ(server_.connectionCount(), 1);
    EXPECT_TRUE(launchesSoFar().empty());
}

TEST_F(DocumentsTest, AnHtmlEntryWithoutAUrlIsADocumentAsBefore) {
    server_.setScript(
        Script().readRequest().send(MenuLine('h', "Page", "/page.html", server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        server_.setScript(Script().readRequest().send("<p>Hello</p>\r\n"));
        openRow(d, 0);
        EXPECT_TRUE(d.waitUntil(
            [] {
                // The text is 12 characters of markup and a line end of 2, which makes the 14
                // bytes. The words between the two parts of the status are left open.
                return StatusLine().starts_with("Data receive complete") &&
                       StatusLine().ends_with(" 14 bytes");
            },
            kProgramWaitMs))
            << *d.query(StatusLine);
        d.requestClose();
    });
    // Without "URL:" in front, the selector is sent to the server like that of any other document.
    EXPECT_EQ(server_.received().back(), "/page.html\r\n");
}

// Takes the selector of an 'h' entry as its parameter, so that each refused link runs as a test of
// its own and is reported separately.
class RefusedWebLinkTest : public DocumentsTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedWebLinkTest, ShowsStatus22AndStartsNothing) {
    server_.setScript(
        Script().readRequest().send(MenuLine('h', "Link", GetParam(), server_.port()) + ".\r\n"));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        openRow(d, 0);
        EXPECT_TRUE(d.waitUntil(
            [] { return StatusLine() == "Error activating external application"; }, kProgramWaitMs))
            << *d.query(StatusLine);
        // The status alone does not prove that nothing was started, so a wrongly started
        // application gets a moment to leave its record.
        d.sleep(200);
        d.requestClose();
    });
    EXPECT_TRUE(launchesSoFar().empty());
    EXPECT_EQ(server_.connectionCount(), 1) << "the link's server was asked";
}

// Four forms that are refused: an address that begins like an option, two with the schemes file
// and javascript, and a gopher link whose host is an IPv6 address in brackets. A further form
// needs only another value here.
INSTANTIATE_TEST_SUITE_P(Links, RefusedWebLinkTest,
                         testing::Values("URL:-x", "URL:file:///etc/passwd",
                                         "URL:javascript:alert(1)", "URL:gopher://[::1]/"));

}  // namespace
}  // namespace e2e
