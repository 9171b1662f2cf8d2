// Telnet and TN3270 items: the login notice, the terminal program through
// the recording stand-in, bookmarks when saving.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "tests/engine/document_fixture.h"
#include "tests/support/scripted_server.h"
#include "views/telnet_dialog.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Script;
using testsupport::ScriptedServer;

class TerminalHandOff : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // %1 is the last argument of both commands, so the last argument of a recorded launch is
        // the host handed over.
        UseAssociation("", '8', "wtnvt.exe -t vt100 %1");
        UseAssociation("", 'T', "wtnvt.exe -t vt100 %1");
        // Starts as busy so that a test can see the hand-off set it to 0; a value that was 0 from
        // the start would prove nothing.
        Shell.Busy = 1;
    }

    // The caption and login field of the notice, answered with the key.
    struct Notice {
        std::string caption;
        std::string login;
    };
    // Opens the item while a driver answers the notice. The texts are copied while the dialog is
    // still up, because the key that follows closes it.
    Notice OpenAnsweringNotice(const GopherItem& item, const char* answer) {
        Notice notice;
        OpenWhile(item, SaveMode::View, [&](win::automation::Driver& d) {
            // A failed assertion returns only from this lambda: the notice keeps its empty strings
            // and no key is pressed.
            ASSERT_TRUE(d.waitUntil(
                [] { return win::automation::FindVisibleDialogById(kTelnetDialog) != nullptr; },
                10'000));
            d.run([&] {
                win::HWND dialog = win::automation::FindVisibleDialogById(kTelnetDialog);
                notice.caption = win::automation::WindowText(dialog);
                notice.login = win::automation::WindowText(
                    win::automation::FindControl(dialog, kTelnetLoginField));
            });
            // The answer must be a chord that ParseKeyChord accepts, such as "Enter" or "Escape",
            // since the result is dereferenced at once.
            d.key(*win::automation::ParseKeyChord(answer));
        });
        return notice;
    }
};

TEST_F(TerminalHandOff, TelnetWithoutLoginStartsTheTerminalAtOnceWithoutConnecting) {
    ScriptedServer server(Script().awaitClientClose());
    Open(Item('8', "Library", server.port(), ""));
    // The connecting text is shown for this type as well, although the connection count below
    // stays 0.
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusIdleBanner}));
    EXPECT_EQ(Shell.Busy, 0) << "the main window is idle while the terminal runs";
    const auto launches = WaitForLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_FALSE(launches[0].empty());
    EXPECT_EQ(launches[0].back(), "localhost");
    // Gives a stray connection time to arrive; checked at once, the count could be 0 merely
    // because it was too early.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.connectionCount(), 0) << "the terminal makes its own connection";
}

TEST_F(TerminalHandOff, TheNoticeShowsTheLoginAndOkStartsTheTerminal) {
    ScriptedServer server(Script().awaitClientClose());
    const Notice notice =
        OpenAnsweringNotice(Item('8', "Library", server.port(), "guest"), "Enter");
    // For a terminal item the selector holds the login name, and the notice shows it both as
    // caption and in the field.
    EXPECT_EQ(notice.caption, "guest");
    EXPECT_EQ(notice.login, "guest");
    EXPECT_EQ(Engine.DialogText, "guest");
    EXPECT_EQ(WaitForLaunches(1).size(), 1u);
}

TEST_F(TerminalHandOff, CancelInTheNoticeStartsNothing) {
    ScriptedServer server(Script().awaitClientClose());
    OpenAnsweringNotice(Item('8', "Library", server.port(), "guest"), "Escape");
    // After a cancel no idle banner follows, unlike in the tests where the terminal starts.
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting}));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(Launches().empty());
}

TEST_F(TerminalHandOff, Tn3270ConnectsAndClosesWithoutSendingThenStartsTheTerminal) {
    ScriptedServer server(Script().awaitClientClose());
    Open(Item('T', "Mainframe", server.port(), ""));
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusIdleBanner}));
    // received() is indexed below, so one connection must have been seen first. Its empty text
    // means that the client closed without sending.
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(WaitForLaunches(1).size(), 1u);
    EXPECT_EQ(server.received()[0], "");
}

TEST_F(TerminalHandOff, AHostThatReadsAsAnOptionIsNotHandedOn) {
    ScriptedServer server(Script().awaitClientClose());
    // The host begins with '-', so a terminal program would take it for an option. The launch is
    // refused and its failure text stands where the idle banner would be.
    Open(Item('8', "Trap", server.port(), "", "-oProxyCommand=x"));
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusLaunchFailed}));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(Launches().empty());
}

TEST_F(TerminalHandOff, SavingAddsABookmarkInstead) {
    ScriptedServer server(Script().awaitClientClose());
    // No driver is at hand to answer a notice here, so saving must not bring one up even though
    // the item has a login.
    Open(Item('8', "Library", server.port(), "guest"), SaveMode::Keep);
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusBookmarkAdded}));
    ASSERT_EQ(Shell.BookmarkCount, 1);
    // The list begins with a node that is no bookmark: with a count of 1, the saved item is at
    // next.
    EXPECT_EQ(Shell.BookmarkList->next->display(), "Library");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Launches().empty());
}

}  // namespace
