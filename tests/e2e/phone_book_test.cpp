// Phone books through the whole program: a '2' entry of a menu opens the
// quick query, or with More... the server's fields and the lookup form; the
// query goes to the CSO server and its answer opens as a text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/window_query.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "tests/e2e/configuration_steps.h"
#include "tests/e2e/launch_recorder.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/support/cso_server.h"
#include "tests/support/scripted_server.h"
#include "views/help_button.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::CsoDirectory;
using testsupport::CsoServer;
using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindControl;
using win::automation::ListItems;
using win::automation::testing::ClickItem;
using win::automation::testing::WaitForDialogTemplate;

// The hex escape ends at the space after it; a hex digit in that place would be read as part of
// the escape.
const std::string kIdleBanner = "Tunnelix\x99  (c) 1993-1994 Burrow Works";

// A non-public field first, so list positions and field numbers differ.
CsoDirectory Directory() {
    CsoDirectory directory;
    // The attribute words decide where a field turns up: Public puts it on the lookup form, Public
    // with Indexed also puts it in the first field list, and Default has it returned when no
    // others are picked. So password, though Indexed, is in no list, and phone is field 5 but list
    // position 3.
    directory.fields = {
        {1, "password", "max 16 Indexed", "Not for the public"},
        {2, "name", "max 64 Indexed Lookup Public Default", "Full name"},
        {3, "email", "max 64 Public Default", "Mail address"},
        {4, "office", "max 32 Indexed Lookup Public", "Building and room"},
        {5, "phone", "max 16 Public", "Telephone"},
    };
    directory.records = {
        {{"name", "Smith, Ann"},
         {"email", "ann@example.org"},
         {"office", "Annex 2"},
         {"phone", "1234"}},
        {{"name", "Jones, Bob"},
         {"email", "jo@example.org"},
         {"office", "Annex 5"},
         {"phone", "5678"}},
    };
    return directory;
}

// The server's replies use bare newlines while the opened file has CR LF, so "a\nb" becomes
// "a\r\nb". Text that already has CR LF would get a second CR.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Three parties meet in these tests: menu_ plays the Gopher server whose menu leads to the phone
// book, each test brings its own server for the phone book, and recorder_ notes what would have
// been opened. The helpers build on each other: openPhoneBook uses startOnPhoneBook to run the
// program and openQuickQuery to reach the dialog, then hands both driver and dialog to the test's
// steps.
class PhoneBookTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Held in an optional because it is made here, with the scratch directory's path, after
        // the base set-up has reset the program's state.
        recorder_.emplace(scratch_.path());
    }
    void TearDown() override { recorder_.reset(); }

    // Starts on a menu whose one entry, the phone book, is selected; run
    // goes on from there.
    void startOnPhoneBook(CsoServer& cso, const std::function<void(Driver&)>& run) {
        startOnPhoneBookAt(cso.port(), run);
    }
    // Takes a bare port so that a scripted server can stand in for the CsoServer, as the test of a
    // broken-off answer needs. The menu script is set before runProgram, since the program asks
    // for the menu as it starts.
    void startOnPhoneBookAt(std::uint16_t port, const std::function<void(Driver&)>& run) {
        menu_.setScript(
            Script().readRequest().send(MenuLine('2', "Campus phone book", "", port) + ".\r\n"));
        runProgram("-NHome -H127.0.0.1 -P" + std::to_string(menu_.port()), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Home"));
            Press(d, "Down");
            run(d);
        });
    }

    // Opens the selected phone book; its quick query dialog once it is open.
    win::HWND openQuickQuery(Driver& d) {
        Press(d, "Enter");
        const win::HWND dialog = WaitForDialogTemplate(d, kCsoQueryDialog);
        // When the dialog does not appear, the caption check is skipped and null is returned; the
        // callers assert on it, which ends their script.
        if (dialog) {
            EXPECT_EQ(d.query([&] { return win::automation::WindowText(dialog); }),
                      "Campus phone book");
        }
        return dialog;
    }

    // Opens the phone book and waits for its quick query dialog; run goes
    // on from there.
    void openPhoneBook(CsoServer& cso, const std::function<void(Driver&, win::HWND)>& run) {
        // Returns after the program has ended, because runProgram does. A test may therefore read
        // cso.received() right after this call and find all that was sent. The steps in run are
        // not reached without a dialog.
        startOnPhoneBook(cso, [&](Driver& d) {
            const win::HWND dialog = openQuickQuery(d);
            ASSERT_NE(dialog, nullptr);
            run(d, dialog);
        });
    }

    // More... and the lookup form it shows.
    win::HWND openLookupForm(Driver& d) {
        // Alt+M goes to the active window, so the quick query dialog has to be in front when this
        // is called.
        Press(d, "Alt+M");
        return WaitForDialogTemplate(d, kCsoLookupDialog);
    }

    // The text of the answer file the text application was given: a file
    // named for a text document.
    std::string openedAnswer(Driver& d) {
        const std::string launch = recorder_->waitForLaunch(d, 1);
        // The marker text matches none of the answers the tests look for, so a missing launch
        // shows up as a failed comparison that names the cause.
        if (launch.empty())
            return "(nothing opened)";
        // The first line of the launch record is the path. Without a newline, find gives npos and
        // substr takes the whole text.
        const fs::path path = launch.substr(0, launch.find('\n'));
        EXPECT_EQ(path.extension(), ".TXT") << path;
        return ScratchDirectory::Read(path.string());
    }

    std::optional<LaunchRecorder> recorder_;
    ScriptedServer menu_{Script()};
};

TEST_F(PhoneBookTest, AQuickQueryAsksForTheNameAndOpensTheAnswerAsText) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        d.type("smith");
        Press(d, "Enter");
        const std::string answer = openedAnswer(d);
        // The expected file is built from the same directory and the same query line, so the whole
        // answer is compared, not just the matching record.
        EXPECT_EQ(answer, WithCrLf(testsupport::CsoReply(Directory(), "query name =smith")));
        EXPECT_NE(answer.find("ann@example.org"), std::string::npos) << answer;
        EXPECT_NE(d.query(StatusLine), "Data receive complete") << "no completion status";
    });
    // One connection, and on it nothing but the query: the quick query does not ask for the
    // server's fields first.
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "query name =smith\r\n");
}

TEST_F(PhoneBookTest, TheLookupFormListsPublicFieldsAndNamesThePickedOnes) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        auto items = [&](int id) {
            return *d.query([&] { return ListItems(FindControl(form, id)); });
        };
        // The first condition needs a field that is both Indexed and Public, which leaves out
        // email and phone as well as password. The two lists checked next need Public alone.
        EXPECT_EQ(items(kLookupFirstField), (std::vector<std::string>{"name", "office"}));
        EXPECT_EQ(items(kLookupSecondField),
                  (std::vector<std::string>{"name", "email", "office", "phone"}));
        EXPECT_EQ(items(kLookupReturnedFields),
                  (std::vector<std::string>{"name", "email", "office", "phone"}));
        EXPECT_EQ(items(kLookupFirstMatch),
                  (std::vector<std::string>{"equals", "starts with", "contains"}));
        // The second condition and the list of returned fields start out disabled; ticking the And
        // box and choosing selected fields enable them.
        EXPECT_FALSE(
            *d.query([&] { return win::IsWindowEnabled(FindControl(form, kLookupSecondField)); }));
        EXPECT_FALSE(*d.query(
            [&] { return win::IsWindowEnabled(FindControl(form, kLookupReturnedFields)); }));

        // Position 1 of the first list is office. Setting the selection by message does not move
        // the focus, so the text typed next goes to the first value without a click.
        d.query([&] {
            return win::SendDlgItemMessage(form, kLookupFirstField, win::CB_SETCURSEL, 1, 0);
        });
        d.type("Annex");
        ClickItem(d, form, kLookupAndBox);
        EXPECT_TRUE(
            *d.query([&] { return win::IsWindowEnabled(FindControl(form, kLookupSecondValue)); }));
        // Position 1 of the second list is email, and match 2 is "contains", which puts a star on
        // both sides of the value: *jo*. Both records have Annex in their office, so it is this
        // condition that leaves out Smith.
        d.query([&] {
            win::SendDlgItemMessage(form, kLookupSecondField, win::CB_SETCURSEL, 1, 0);
            return win::SendDlgItemMessage(form, kLookupSecondMatch, win::CB_SETCURSEL, 2, 0);
        });
        ClickItem(d, form, kLookupSecondValue);
        d.type("jo");
        ClickItem(d, form, win::IDOK);
        const std::string answer = openedAnswer(d);
        EXPECT_NE(answer.find("Jones, Bob"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("Smith, Ann"), std::string::npos) << answer;
    });
    ASSERT_EQ(cso.received().size(), 1u) << "the form's query goes on the fields' connection";
    // The form ends each condition with a space, hence the one before the line end.
    EXPECT_EQ(cso.received()[0], "fields\r\nquery office=Annex email=*jo* \r\n");
}

TEST_F(PhoneBookTest, SelectedFieldsAreReturnedInListOrder) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        // Match 1 is "starts with", so smith is sent as smith*.
        d.query([&] {
            return win::SendDlgItemMessage(form, kLookupFirstMatch, win::CB_SETCURSEL, 1, 0);
        });
        d.type("smith");
        ClickItem(d, form, kLookupSelectedFieldsButton);
        EXPECT_TRUE(*d.query(
            [&] { return win::IsWindowEnabled(FindControl(form, kLookupReturnedFields)); }));
        // name and email are the defaults; phone is added.
        d.query([&] {
            // Position 3 is phone. LB_SETSEL changes that one item and leaves the others selected,
            // so the query returns name, email and phone.
            return win::SendDlgItemMessage(form, kLookupReturnedFields, win::LB_SETSEL, win::TRUE,
                                           3);
        });
        ClickItem(d, form, win::IDOK);
        EXPECT_NE(openedAnswer(d).find("1234"), std::string::npos);
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\nquery name=smith* return name email phone \r\n");
}

TEST_F(PhoneBookTest, ValuesWithLineBreaksStayOneQuery) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND dialog) {
        // The text is set directly because a typed Enter would submit the dialog. CR and LF each
        // become a space, which gives the two spaces in the expected query; left as they were,
        // quit would reach the server as a command of its own.
        d.query([&] { return win::SetDlgItemText(dialog, kCsoQueryNameField, "smith\r\nquit"); });
        Press(d, "Enter");
        // The result is not needed; the wait lets the query run its course before the script ends
        // and the program is closed.
        recorder_->waitForLaunch(d, 1);
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "query name =smith  quit\r\n");
}

TEST_F(PhoneBookTest, ABookmarkedPhoneBookAsksForANameFromTheBookmarksMenu) {
    CsoServer cso(Directory());
    // Written before the program starts, so that the bookmark is there to be loaded. Type0=2 is
    // the same type as the '2' entry in the other tests' menu, and bookmarks are numbered from 0
    // while Total is a count.
    ScratchDirectory::Write(scratch_.inConfig(kBookmarkFile),
                            "[BookMarks]\nTotal=1\nBookmark0=Kept phone book\nType0=2\n"
                            "Selector0=\nAddress0=127.0.0.1\nPort0=" +
                                std::to_string(cso.port()) + "\n");
    // The start page is an empty menu, just the closing dot, so the phone book can be reached
    // through the bookmark alone.
    menu_.setScript(Script().readRequest().send(".\r\n"));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(menu_.port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Bookmarks: Add, List..., a separator, then the bookmarks.
        ClickMenuEntry(d, "Alt+B", 3, 3);
        const win::HWND dialog = WaitForDialogTemplate(d, kCsoQueryDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.query([&] { return win::automation::WindowText(dialog); }), "Kept phone book");
        d.type("smith");
        Press(d, "Enter");
        EXPECT_NE(openedAnswer(d).find("Smith, Ann"), std::string::npos);
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "query name =smith\r\n");
}

TEST_F(PhoneBookTest, CancelSendsNothingAndShowsTheBanner) {
    CsoServer cso(Directory());
    startOnPhoneBook(cso, [&](Driver& d) {
        // Keeping the page shows another status first, so the banner is the
        // cancel's.
        Press(d, "Ctrl+A");
        EXPECT_TRUE(
            d.waitUntil([] { return StatusLine() == "Bookmark added to lists"; }, kProgramWaitMs))
            << *d.query(StatusLine);
        ASSERT_NE(openQuickQuery(d), nullptr);
        d.type("smith");
        Press(d, "Escape");
        // The status changes some time after Escape, so it is waited for and not read once.
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kProgramWaitMs))
            << *d.query(StatusLine);
    });
    EXPECT_TRUE(cso.received().empty()) << "no connection for a cancelled query";
    EXPECT_TRUE(recorder_->launchesSoFar().empty());
}

TEST_F(PhoneBookTest, CancelInTheLookupFormSendsNoQuery) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        ClickItem(d, form, win::IDCANCEL);
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kProgramWaitMs));
    });
    // Unlike the quick query's cancel, this leaves one connection: More... has already asked for
    // the fields, and the cancel adds no query to it.
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\n");
    EXPECT_TRUE(recorder_->launchesSoFar().empty());
}

TEST_F(PhoneBookTest, AFormWithoutAnIndexedPublicFieldCannotSearch) {
    CsoDirectory directory = Directory();
    // Here password is Indexed but not Public and email is Public but not Indexed, so neither
    // qualifies for the first list.
    directory.fields = {{1, "password", "max 16 Indexed", "Secret"},
                        {3, "email", "max 64 Public Default", "Mail address"}};
    CsoServer cso(directory);
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        // Two optionals are opened here: the arrow goes through the one from query, and value()
        // through the one ListItems returns.
        EXPECT_TRUE(d.query([&] { return ListItems(FindControl(form, kLookupFirstField)); })
                        ->value()
                        .empty());
        EXPECT_FALSE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, win::IDOK)); }));
        d.type("smith");
        // Enter would normally press OK, which is disabled. Escape then closes the form, and the
        // check of the received text shows that no query slipped out in between.
        Press(d, "Enter");
        Press(d, "Escape");
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kProgramWaitMs));
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\n") << "Enter does not search either";
}

TEST_F(PhoneBookTest, TheHelpIconsOpenTheQuickQueryAndLookupFormTopics) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND dialog) {
        EXPECT_EQ(HelpOpenedBy(d, dialog, kHelpButtonId),
                  "Tunnelix Help - Search String dialog (phone book)");
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(HelpOpenedBy(d, form, kHelpButtonId), "Tunnelix Help - Phone book lookup form");
        // Closes the form so that no dialog is left open when the program is told to close.
        Press(d, "Escape");
    });
}

// Replies of exactly one receive block, from a server that keeps the
// connection open for its next command: each ends at its closing line.
TEST_F(PhoneBookTest, RepliesEndingOnABlockBoundaryStillEnd) {
    CsoDirectory directory = Directory();
    // Adds as many letters as the reply lacks: a reply of 430 bytes gets 70. This needs a reply no
    // longer than 500 bytes, since the subtraction is unsigned, and a text that appears in it
    // exactly once.
    const auto padTo500 = [&](std::string& text, const std::string& request) {
        text += std::string(500 - testsupport::CsoReply(directory, request).size(), 'x');
    };
    // The two paddings must not affect each other. A description appears in the fields reply, and
    // Smith's email, a Default field, in the query reply; the two assertions below confirm that
    // both sizes hold.
    padTo500(directory.fields.back().description, "fields");
    padTo500(directory.records[0][1].second, "query name=smith* ");
    ASSERT_EQ(testsupport::CsoReply(directory, "fields").size(), 500u);
    ASSERT_EQ(testsupport::CsoReply(directory, "query name=smith* ").size(), 500u);
    CsoServer cso(directory);
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr) << "the fields reply did not end";
        d.query([&] {
            return win::SendDlgItemMessage(form, kLookupFirstMatch, win::CB_SETCURSEL, 1, 0);
        });
        d.type("smith");
        ClickItem(d, form, win::IDOK);
        EXPECT_EQ(openedAnswer(d),
                  WithCrLf(testsupport::CsoReply(directory, "query name=smith* ")));
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\nquery name=smith* \r\n");
}

// A server that closes before its closing line broke the answer off: the
// user is told, and the part that came is not opened as the whole answer.
TEST_F(PhoneBookTest, AnAnswerTheServerBrokeOffIsToldAndNotOpened) {
    // Announces two matches but stops within the first, with no closing line. After sending it,
    // the script is at its end.
    const std::string part =
        "102:There were 2 matches to your request.\n-200:1:  name: Smith, Ann\n";
    ScriptedServer cso(Script().readRequest().send(part));
    startOnPhoneBookAt(cso.port(), [&](Driver& d) {
        ASSERT_NE(openQuickQuery(d), nullptr);
        d.type("smith");
        Press(d, "Enter");
        ASSERT_TRUE(WaitForStatus(d, kStatusDataIncomplete));
        // The count is of the bytes as received: 42 for the first line and 26 for the second, so
        // 68, with the bare newlines counted as they came.
        EXPECT_EQ(d.query(StatusLine),
                  "Connection lost early  " + std::to_string(part.size()) + " bytes");
        // A launch that must not happen cannot be waited for, so a wrong one is given time to show
        // up.
        d.sleep(200);
        EXPECT_TRUE(recorder_->launchesSoFar().empty());
    });
}

}  // namespace
}  // namespace e2e
