// The Gopher+ commands through the whole program against a scripted server:
// the marker's double clicks and the File menu's Attribute Info and
// Alternate Views send the attribute request and open their dialogs; only
// "&Retreive View" fetches anything, with the view suffix on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/window_query.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/e2e/configuration_steps.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/alternate_views_dialog.h"
#include "views/attribute_info_dialog.h"
#include "views/help_button.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindControl;
using win::automation::FindVisibleDialogById;
using win::automation::WindowText;

// Stands in for the desktop's opener: keeps a copy of the file it was given.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "cp \"$1\" \"$(dirname \"$0\")/viewed.tmp\"\n"
    "mv \"$(dirname \"$0\")/viewed.tmp\" \"$(dirname \"$0\")/viewed\"\n";

std::string AttributeReply(int adminLines) {
    std::string reply = "+-1\r\n+INFO: 0Read me\t/readme\t127.0.0.1\t70\t+\r\n+ADMIN:\r\n";
    for (int line = 1; line <= adminLines; ++line)
        reply += " Admin line " + std::to_string(line) + "\r\n";
    return reply +
           "+VIEWS:\r\n text/plain: <1k>\r\n application/postscript: <4k>\r\n"
           "+ABSTRACT:\r\n Read this first.\r\n.\r\n";
}

// Joins a scripted server with a recorder script that takes the place of the desktop's opener, so
// tests can check both what went over the wire and what was handed on for viewing.
class GopherPlusTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ScratchDirectory::Write(recorder().string(), kRecorder);
        // The script is started as a program, so it needs the execute permission, which a newly
        // written file does not normally have.
        fs::permissions(recorder(), fs::perms::owner_all);
        setenv("TUNNELIX_OPEN_COMMAND", recorder().c_str(), 1);
    }
    // The environment belongs to the whole test process; left set, the variable would point later
    // tests at this test's recorder.
    void TearDown() override { unsetenv("TUNNELIX_OPEN_COMMAND"); }

    fs::path recorder() const { return fs::path(scratch_.path()) / "record"; }
    // The recorder writes beside itself, so this must stay in the same directory as recorder(). It
    // copies to another name and then renames, which means that once this file exists its content
    // is complete.
    fs::path viewed() const { return fs::path(scratch_.path()) / "viewed"; }

    // Starts the program on the scripted menu and runs body once it shows;
    // later connections get the attribute reply.
    void onTheMenu(const std::string& attributeReply, Driver::ScriptBody body) {
        const std::string port = std::to_string(server_.port());
        // The '+' after the port marks an entry as Gopher+. Row 0 is the text "Read me" and row 1
        // the directory "Docs"; the tests work on row 0.
        server_.setScript(Script().readRequest().send("+-1\r\n0Read me\t/readme\t127.0.0.1\t" +
                                                      port + "\t+\r\n1Docs\t/docs\t127.0.0.1\t" +
                                                      port + "\t+\r\n.\r\n"));
        runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Home"));
            // Swapped only after the caption shows, when the menu request has been answered. Doing
            // it earlier could give the attribute reply to the start itself.
            server_.setScript(Script().readRequest().send(attributeReply));
            body(d);
            d.requestClose();
        });
    }

    void selectRow(Driver& d, int row) {
        const win::POINT point = *d.query([row] { return ListRowPoint(row); });
        d.click(point.x, point.y);
    }

    // The button decides which dialog follows: left opens the attribute information, right the
    // alternate views.
    void doubleClickMarker(Driver& d, int row, win::host::MouseButton button) {
        const win::POINT point = *d.query([row] { return MarkerPoint(row); });
        d.doubleClick(point.x, point.y, button);
    }

    // Reads the style bit of the control, so it tells whether a bar is present, not whether there
    // is anything to scroll.
    bool hasVerticalScrollBar(Driver& d, win::HWND dialog, int id) {
        return *d.query([=] {
            return (win::GetWindowLong(FindControl(dialog, id), win::GWL_STYLE) &
                    win::WS_VSCROLL) != 0;
        });
    }

    // Two results are unwrapped here: the arrow opens the one from query, and value_or turns a
    // list that could not be read into an empty vector.
    std::vector<std::string> viewEntries(Driver& d, win::HWND dialog) {
        return d
            .query([=] {
                return win::automation::ListItems(FindControl(dialog, kAlternateViewsList));
            })
            ->value_or(std::vector<std::string>{});
    }

    // Waits for the dialog to disappear instead of looking once, because closing may still be
    // under way when a key press or click returns. False means the wait ran out.
    bool gone(Driver& d, int id) {
        return d.waitUntil([id] { return FindVisibleDialogById(id) == nullptr; }, kProgramWaitMs);
    }

    ScriptedServer server_{Script()};
};

TEST_F(GopherPlusTest, LeftDoubleClickOnTheMarkerShowsTheAttributes) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        doubleClickMarker(d, 0, win::host::MouseButton::Left);
        win::HWND dialog = WaitForDialog(d, kAttributeInfoDialog, kProgramWaitMs);
        ASSERT_NE(dialog, nullptr);
        // An attribute request is the selector, a tab and '!'.
        EXPECT_EQ(server_.received().back(), "/readme\t!\r\n");
        EXPECT_EQ(d.query([=] { return WindowText(dialog); }), "Read me");
        // The tabs of the INFO line are shown as '#'. Port 70 comes from the reply's text and is
        // unrelated to the port the test server listens on.
        EXPECT_EQ(ControlText(d, dialog, kAttributeInfoField), "0Read me#/readme#127.0.0.1#70#+");
        EXPECT_EQ(ControlText(d, dialog, kAttributeAdminField), "Admin line 1\r\nAdmin line 2\r\n");
        EXPECT_EQ(ControlText(d, dialog, kAttributeViewsField),
                  "text/plain: <1k>\r\napplication/postscript: <4k>\r\n");
        EXPECT_EQ(ControlText(d, dialog, kAttributeAbstractField), "Read this first.\r\n.\r\n")
            << "the reply's '.' line ends the last block";
        // Counted while the dialog is open, after its own request, so the comparison below shows
        // that closing it contacts no server.
        const int connections = server_.connectionCount();
        Press(d, "Enter");
        EXPECT_TRUE(gone(d, kAttributeInfoDialog));
        EXPECT_EQ(server_.connectionCount(), connections);
    });
}

TEST_F(GopherPlusTest, ADoubleClickRightOfTheMarkerOpensTheEntryAsUsual) {
    onTheMenu("The document itself.\r\n", [&](Driver& d) {
        // This point lies on the entry's text, outside the marker, so the double click opens the
        // document and the request carries the bare selector without "\t!".
        const win::POINT text = *d.query([] { return ListRowPoint(0); });
        d.doubleClick(text.x, text.y);
        ASSERT_TRUE(d.waitUntil([&] { return fs::exists(viewed()); }, kProgramWaitMs));
        EXPECT_EQ(server_.received().back(), "/readme\r\n");
        EXPECT_EQ(ScratchDirectory::Read(viewed().string()), "The document itself.\r\n");
        EXPECT_EQ(FindVisibleDialogById(kAttributeInfoDialog), nullptr);
    });
}

// The File pop-up as it opens: whether Attribute Info and Alternate Views
// are grayed.
struct GopherPlusEntries {
    bool attributeInfoGrayed;
    bool alternateViewsGrayed;
    bool operator==(const GopherPlusEntries&) const = default;
};

// Opens the menu for real and reads the state while it is open, then leaves it again, so a test
// can call this several times in one run.
GopherPlusEntries FileMenuOnOpening(Driver& d) {
    Press(d, "Alt+F");
    const auto file = [] { return win::GetSubMenu(win::GetMenu(Shell.MainWindow), kFileMenu); };
    // The key press alone does not prove that the pop-up is up. Its states are read once the open
    // pop-up is the File menu.
    EXPECT_TRUE(d.waitUntil([&] { return win::menus::OpenPopupMenu() == file(); }, kProgramWaitMs));
    const GopherPlusEntries entries = *d.query([&] {
        const auto grayed = [&](win::UINT command) {
            return (win::GetMenuState(file(), command, win::MF_BYCOMMAND) & win::MF_GRAYED) != 0;
        };
        return GopherPlusEntries{grayed(kCmdAttributeInfo), grayed(kCmdAlternateViews)};
    });
    // The first Esc leaves the bar highlighted, the second leaves the menu.
    Press(d, "Esc");
    Press(d, "Esc");
    EXPECT_TRUE(d.waitUntil([] { return !win::menus::IsMenuActive(); }, kProgramWaitMs));
    return entries;
}

TEST_F(GopherPlusTest, TheFileMenuOffersBothCommandsForASelectedEntryOfAGopherPlusPage) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        EXPECT_EQ(FileMenuOnOpening(d), (GopherPlusEntries{true, true})) << "nothing selected";
        selectRow(d, 0);
        EXPECT_EQ(FileMenuOnOpening(d), (GopherPlusEntries{false, false}));
        // Sets the busy flag directly, without a transfer, and keeps row 0 selected, so the flag
        // is the one thing that differs from the check before.
        d.run([] { Shell.Busy = 1; });
        EXPECT_EQ(FileMenuOnOpening(d), (GopherPlusEntries{true, true})) << "while busy";
        // Reset before the body ends, because onTheMenu asks the program to close right
        // afterwards.
        d.run([] { Shell.Busy = 0; });
    });
}

TEST_F(GopherPlusTest, TheHelpIconsOpenTheirDialogsTopics) {
    // One row for each dialog: the button that opens it, the control that closes it and the
    // caption expected of its help window. The views dialog is left through Cancel.
    struct Case {
        win::host::MouseButton button;
        int dialogId;
        int closeButton;
        const char* topic;
    };
    const Case cases[] = {
        {win::host::MouseButton::Left, kAttributeInfoDialog, win::IDOK,
         "Tunnelix Help - Gopher+ attribute information"},
        {win::host::MouseButton::Right, kAlternateViewsDialog, win::IDCANCEL,
         "Tunnelix Help - Alternate views"},
    };
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        for (const Case& c : cases) {
            doubleClickMarker(d, 0, c.button);
            win::HWND dialog = WaitForDialog(d, c.dialogId, kProgramWaitMs);
            ASSERT_NE(dialog, nullptr) << c.dialogId;
            EXPECT_EQ(HelpOpenedBy(d, dialog, kHelpButtonId), c.topic);
            ClickControl(d, dialog, c.closeButton);
            EXPECT_TRUE(gone(d, c.dialogId)) << c.dialogId;
        }
    });
}

// The sockets take one blocking call at a time: while an open waits, the
// two commands (reached here past the grayed menu) start no second exchange.
TEST_F(GopherPlusTest, TheCommandsWaitForATransferInProgress) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        selectRow(d, 0);
        // Replaces the reply with one that stops after reading the request, which keeps the open
        // started by Enter waiting during the checks.
        server_.setScript(Script().readRequest().stall());
        const int connections = server_.connectionCount();
        Press(d, "Enter");
        // The commands may be sent only once the server has seen the connection; before that there
        // might be no transfer in progress to refuse them.
        ASSERT_TRUE(server_.waitForConnections(connections + 1, std::chrono::seconds(10)));
        for (const win::UINT command : {kCmdAttributeInfo, kCmdAlternateViews}) {
            d.run([=] { win::SendMessage(Shell.MainWindow, win::WM_COMMAND, command, 0); });
            EXPECT_EQ(d.query(StatusLine), "Previous connection in progress") << command;
            // A depth of 1 is the waiting open alone, so the refused command has not begun a
            // transaction of its own.
            EXPECT_EQ(d.query([] { return Shell.TransactionDepth; }), 1) << command;
        }
        // A short wait is used because no dialog is expected; the full program wait would run to
        // its end each time the test passes.
        EXPECT_EQ(WaitForDialog(d, kAttributeInfoDialog, 200), nullptr);
        EXPECT_EQ(WaitForDialog(d, kAlternateViewsDialog, 200), nullptr);
        Press(d, "Alt+.");
        EXPECT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 0; }, kProgramWaitMs));
        // Checked after the transfer is cancelled: the waiting open remains the one new
        // connection, so the refused commands were not queued and sent later.
        EXPECT_EQ(server_.connectionCount(), connections + 1);
    });
}

TEST_F(GopherPlusTest, AScrollBarShowsForMoreThanThreeAdministrationLines) {
    // Both sides of the limit: 3 lines must show no bar, 4 lines must show one. Each count gets
    // its own run of the program.
    for (const int lines : {3, 4}) {
        onTheMenu(AttributeReply(lines), [&](Driver& d) {
            selectRow(d, 0);
            ClickMenuEntry(d, "Alt+F", kFileMenu, kAttributeInfoEntry);
            win::HWND dialog = WaitForDialog(d, kAttributeInfoDialog, kProgramWaitMs);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(hasVerticalScrollBar(d, dialog, kAttributeAdminField), lines > 3) << lines;
            // The views block has two lines in both runs, so its field must stay without a bar.
            EXPECT_FALSE(hasVerticalScrollBar(d, dialog, kAttributeViewsField));
            Press(d, "Esc");
            EXPECT_TRUE(gone(d, kAttributeInfoDialog));
        });
    }
}

// The texts a dialog shows, its controls' in creation order: empty ones and
// the help icon's resource name left out.
std::vector<std::string> ShownTexts(Driver& d, win::HWND dialog) {
    // Walks the direct children from the first through their next siblings, in a single query, so
    // the texts belong to one moment.
    return *d.query([=] {
        std::vector<std::string> texts;
        for (win::HWND child = win::GetWindow(dialog, win::GW_CHILD); child;
             child = win::GetWindow(child, win::GW_HWNDNEXT)) {
            const std::string text = WindowText(child);
            if (!text.empty() && win::GetDlgCtrlID(child) != kHelpButtonId)
                texts.push_back(text);
        }
        return texts;
    });
}

// A plain server answers with the document itself: both dialogs open with
// nothing but their own texts, and Retreive View has no view to fetch.
TEST_F(GopherPlusTest, APlainServerLeavesBothDialogsEmpty) {
    // The document contains a line "+VIEWS:" on purpose. Since the reply does not start with a
    // Gopher+ header, that line must be taken as plain text and no view may be listed.
    onTheMenu("This is the document itself.\r\n+VIEWS:\r\n text/plain\r\n", [&](Driver& d) {
        doubleClickMarker(d, 0, win::host::MouseButton::Left);
        win::HWND dialog = WaitForDialog(d, kAttributeInfoDialog, kProgramWaitMs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.query(StatusLine), "Item is not a Gopher+ type");
        EXPECT_EQ(ShownTexts(d, dialog),
                  (std::vector<std::string>{"Attribute Information:", "Administration Information:",
                                            "Alternitive Views:", "Abstract:", "OK"}));
        Press(d, "Enter");
        EXPECT_TRUE(gone(d, kAttributeInfoDialog));

        doubleClickMarker(d, 0, win::host::MouseButton::Right);
        dialog = WaitForDialog(d, kAlternateViewsDialog, kProgramWaitMs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ShownTexts(d, dialog),
                  (std::vector<std::string>{
                      "OK", "Cancel", "Choose Alternate View to Download:", "&Retreive View"}));
        EXPECT_TRUE(viewEntries(d, dialog).empty());
        // Taken after the dialog has made its own attribute request, so a difference later could
        // come only from the button.
        const int connections = server_.connectionCount();
        ClickControl(d, dialog, kRetrieveViewButton);
        EXPECT_TRUE(gone(d, kAlternateViewsDialog));
        // An unwanted connection would need a moment to arrive; comparing the counts at once could
        // pass before it shows.
        d.sleep(200);
        EXPECT_EQ(server_.connectionCount(), connections);
        EXPECT_FALSE(win::automation::FindVisibleWindowByCaption("Save File As..."));
    });
}

TEST_F(GopherPlusTest, OkAndCancelInTheViewsDialogDownloadNothing) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        // Each key gets a freshly opened dialog, Enter for OK and Esc for Cancel.
        for (const char* button : {"Enter", "Esc"}) {
            doubleClickMarker(d, 0, win::host::MouseButton::Right);
            win::HWND dialog = WaitForDialog(d, kAlternateViewsDialog, kProgramWaitMs);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(
                viewEntries(d, dialog),
                (std::vector<std::string>{"text/plain: <1k>", "application/postscript: <4k>"}));
            const int connections = server_.connectionCount();
            Press(d, button);
            EXPECT_TRUE(gone(d, kAlternateViewsDialog)) << button;
            d.sleep(200);
            EXPECT_EQ(server_.connectionCount(), connections) << button;
        }
        // The recorder has left no file, so neither way out handed a view to the opener.
        EXPECT_FALSE(fs::exists(viewed()));
    });
}

TEST_F(GopherPlusTest, RetrieveViewFetchesTheChosenViewAndHandsItOn) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        selectRow(d, 0);
        ClickMenuEntry(d, "Alt+F", kFileMenu, kAlternateViewsEntry);
        win::HWND dialog = WaitForDialog(d, kAlternateViewsDialog, kProgramWaitMs);
        ASSERT_NE(dialog, nullptr);
        // Set while the dialog is open, when the attribute reply has already been used, so the
        // next connection is the retrieval. The header +-2 announces data that lasts until the
        // connection closes, which is why no '.' line follows.
        server_.setScript(Script().readRequest().send("+-2\r\n%!PS-Adobe-3.0\n"));
        // Index 1 is the second listed view, application/postscript; with index 0 the request
        // would name text/plain.
        d.run(
            [=] { win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_SETCURSEL, 1, 0); });
        ClickControl(d, dialog, kRetrieveViewButton);
        EXPECT_TRUE(gone(d, kAlternateViewsDialog));
        ASSERT_TRUE(d.waitUntil([&] { return fs::exists(viewed()); }, kProgramWaitMs));
        // A view request is the selector, a tab, '+' and the view's name. The size after the
        // colon, "<4k>", is not sent, and the reply's header line does not reach the viewed file.
        EXPECT_EQ(server_.received().back(), "/readme\t+application/postscript\r\n");
        EXPECT_EQ(ScratchDirectory::Read(viewed().string()), "%!PS-Adobe-3.0\n");
    });
}

// What the views dialog reads back as the view's name: the text before the
// first ':' without its trailing blanks, or a line without ':' as it was
// listed, cut to 99 characters. Nothing after a '.' line is listed.
TEST_F(GopherPlusTest, TheViewNameSentIsTheListedLineUpToItsColon) {
    // Longer than the 99 characters kept, so the cut shows both in the list and in the request.
    const std::string longName(150, 'v');
    const std::string views = "+-1\r\n+VIEWS:\r\n text/plain  : <1k>\r\n NoColonView\r\n " +
                              longName + "\r\n.\r\n hidden: <1k>\r\n";
    struct Case {
        int index;
        std::string sent;
    };
    const Case cases[] = {
        {0, "/readme\t+text/plain\r\n"},
        {1, "/readme\t+NoColonView\r\n"},
        {2, "/readme\t+" + longName.substr(0, 99) + "\r\n"},
    };
    onTheMenu(views, [&](Driver& d) {
        selectRow(d, 0);
        for (const Case& c : cases) {
            // Needed in each round, because the round before left the view's reply as the script
            // and the dialog must get the attribute reply again.
            server_.setScript(Script().readRequest().send(views));
            ClickMenuEntry(d, "Alt+F", kFileMenu, kAlternateViewsEntry);
            win::HWND dialog = WaitForDialog(d, kAlternateViewsDialog, kProgramWaitMs);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(viewEntries(d, dialog),
                      (std::vector<std::string>{"text/plain  : <1k>", "NoColonView",
                                                longName.substr(0, 99)}));
            server_.setScript(Script().readRequest().send("+-2\r\nview\n"));
            const int connections = server_.connectionCount();
            d.run([=] {
                win::SendDlgItemMessage(dialog, kAlternateViewsList, win::LB_SETCURSEL,
                                        static_cast<win::WPARAM>(c.index), 0);
            });
            ClickControl(d, dialog, kRetrieveViewButton);
            ASSERT_TRUE(server_.waitForConnections(connections + 1, std::chrono::seconds(10)));
            // A connection is counted before its request has necessarily been read, so the last
            // received line is polled until it matches.
            ASSERT_TRUE(
                d.waitUntil([&] { return server_.received().back() == c.sent; }, kProgramWaitMs))
                << c.index << ": " << server_.received().back();
        }
    });
}

TEST_F(GopherPlusTest, RightDoubleClickKeepsTheChosenViewInAFileTheUserNames) {
    onTheMenu(AttributeReply(2), [&](Driver& d) {
        doubleClickMarker(d, 0, win::host::MouseButton::Right);
        win::HWND dialog = WaitForDialog(d, kAlternateViewsDialog, kProgramWaitMs);
        ASSERT_NE(dialog, nullptr);
        // Here the header gives the length: "plain\n" is 6 bytes, the same number the file size is
        // compared with below.
        server_.setScript(Script().readRequest().send("+6\r\nplain\n"));
        ClickControl(d, dialog, kRetrieveViewButton);
        ASSERT_TRUE(d.waitUntil(
            [] {
                return win::automation::FindVisibleWindowByCaption("Save File As...") != nullptr;
            },
            kProgramWaitMs));
        const fs::path kept = fs::path(scratch_.path()) / "kept.txt";
        // Selects whatever name the field already holds, so that the typed path replaces it
        // instead of being added to it.
        Press(d, "Ctrl+A");
        d.type(kept.string());
        Press(d, "Enter");
        // The file can exist before its content is written, so the wait also asks for the full 6
        // bytes. Existence is tested first because file_size throws for a missing file.
        ASSERT_TRUE(d.waitUntil([&] { return fs::exists(kept) && fs::file_size(kept) == 6; },
                                kProgramWaitMs));
        // No view was selected in this test, and the request names the first one listed.
        EXPECT_EQ(server_.received().back(), "/readme\t+text/plain\r\n");
        EXPECT_EQ(ScratchDirectory::Read(kept.string()), "plain\n");
    });
}

}  // namespace
}  // namespace e2e
