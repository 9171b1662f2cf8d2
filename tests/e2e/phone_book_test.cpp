// Phone books through the whole program: a '2' entry of a menu opens the
// quick query, or with More... the server's fields and the lookup form; the
// query goes to the CSO server and its answer opens as a text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/key_chord.h"
#include "platform/automation/window_query.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "tests/e2e/launch_recorder.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/support/cso_server.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::CsoDirectory;
using testsupport::CsoServer;
using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindControl;
using win::automation::ListItems;
using win::automation::ParseKeyChord;
using win::automation::testing::ClickItem;
using win::automation::testing::WaitForDialogTemplate;

constexpr int kWaitMs = 10'000;
constexpr int kQueryDialog = 105;
constexpr int kLookupDialog = 104;
const std::string kIdleBanner = "Tunnelix\x99  (c) 1993-1994 Burrow Works";

// A non-public field first, so list positions and field numbers differ.
CsoDirectory Directory() {
    CsoDirectory directory;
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

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

class PhoneBookTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        recorder_.emplace(scratch_.path());
    }
    void TearDown() override { recorder_.reset(); }

    // Starts on a menu whose one entry is the phone book, opens it and
    // waits for its quick query dialog; run goes on from there.
    void openPhoneBook(CsoServer& cso, const std::function<void(Driver&, win::HWND)>& run) {
        menu_.setScript(Script().readRequest().send(
            MenuLine('2', "Campus phone book", "", cso.port()) + ".\r\n"));
        runProgram("-NHome -H127.0.0.1 -P" + std::to_string(menu_.port()), [&](Driver& d) {
            ASSERT_TRUE(d.waitUntil([] { return MainCaption() == "Home"; }, kWaitMs));
            d.key(*ParseKeyChord("Down"));
            d.key(*ParseKeyChord("Enter"));
            const win::HWND dialog = WaitForDialogTemplate(d, kQueryDialog);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(d.query([&] { return win::automation::WindowText(dialog); }),
                      "Campus phone book");
            run(d, dialog);
        });
    }

    // More... and the lookup form it shows.
    win::HWND openLookupForm(Driver& d) {
        d.key(*ParseKeyChord("Alt+M"));
        return WaitForDialogTemplate(d, kLookupDialog);
    }

    // The text of the answer file the text application was given.
    std::string openedAnswer(Driver& d) {
        const std::string launch = recorder_->waitForLaunch(d, 1);
        if (launch.empty())
            return "(nothing opened)";
        const std::string path = launch.substr(0, launch.find('\n'));
        return ScratchDirectory::Read(path);
    }

    std::optional<LaunchRecorder> recorder_;
    ScriptedServer menu_{Script()};
};

TEST_F(PhoneBookTest, AQuickQueryAsksForTheNameAndOpensTheAnswerAsText) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        d.type("smith");
        d.key(*ParseKeyChord("Enter"));
        const std::string answer = openedAnswer(d);
        EXPECT_EQ(answer, WithCrLf(testsupport::CsoReply(Directory(), "query name =smith")));
        EXPECT_NE(answer.find("ann@example.org"), std::string::npos) << answer;
        EXPECT_NE(d.query(StatusLine), "Data receive complete") << "no completion status";
    });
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
        EXPECT_EQ(items(1019), (std::vector<std::string>{"name", "office"}));
        EXPECT_EQ(items(1020), (std::vector<std::string>{"name", "email", "office", "phone"}));
        EXPECT_EQ(items(1021), (std::vector<std::string>{"name", "email", "office", "phone"}));
        EXPECT_EQ(items(1034), (std::vector<std::string>{"equals", "starts with", "contains"}));
        EXPECT_FALSE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, 1020)); }));
        EXPECT_FALSE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, 1021)); }));

        d.query([&] { return win::SendDlgItemMessage(form, 1019, win::CB_SETCURSEL, 1, 0); });
        d.type("Annex");
        ClickItem(d, form, 1001);
        EXPECT_TRUE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, 1039)); }));
        d.query([&] {
            win::SendDlgItemMessage(form, 1020, win::CB_SETCURSEL, 1, 0);
            return win::SendDlgItemMessage(form, 1035, win::CB_SETCURSEL, 2, 0);
        });
        ClickItem(d, form, 1039);
        d.type("jo");
        ClickItem(d, form, win::IDOK);
        const std::string answer = openedAnswer(d);
        EXPECT_NE(answer.find("Jones, Bob"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("Smith, Ann"), std::string::npos) << answer;
    });
    ASSERT_EQ(cso.received().size(), 1u) << "the form's query goes on the fields' connection";
    EXPECT_EQ(cso.received()[0], "fields\r\nquery office=Annex email=*jo* \r\n");
}

TEST_F(PhoneBookTest, SelectedFieldsAreReturnedInListOrder) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        d.query([&] { return win::SendDlgItemMessage(form, 1034, win::CB_SETCURSEL, 1, 0); });
        d.type("smith");
        ClickItem(d, form, 1040);
        EXPECT_TRUE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, 1021)); }));
        // name and email are the defaults; phone is added.
        d.query([&] { return win::SendDlgItemMessage(form, 1021, win::LB_SETSEL, win::TRUE, 3); });
        ClickItem(d, form, win::IDOK);
        EXPECT_NE(openedAnswer(d).find("1234"), std::string::npos);
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\nquery name=smith* return name email phone \r\n");
}

TEST_F(PhoneBookTest, ValuesWithLineBreaksStayOneQuery) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND dialog) {
        d.query([&] { return win::SetDlgItemText(dialog, 1037, "smith\r\nquit"); });
        d.key(*ParseKeyChord("Enter"));
        recorder_->waitForLaunch(d, 1);
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "query name =smith  quit\r\n");
}

TEST_F(PhoneBookTest, CancelSendsNothingAndShowsTheBanner) {
    CsoServer cso(Directory());
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        d.key(*ParseKeyChord("Escape"));
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kWaitMs))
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
        EXPECT_TRUE(d.waitUntil([] { return StatusLine() == kIdleBanner; }, kWaitMs));
    });
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\n");
    EXPECT_TRUE(recorder_->launchesSoFar().empty());
}

TEST_F(PhoneBookTest, AFormWithoutAnIndexedPublicFieldCannotSearch) {
    CsoDirectory directory = Directory();
    directory.fields = {{1, "password", "max 16 Indexed", "Secret"},
                        {3, "email", "max 64 Public Default", "Mail address"}};
    CsoServer cso(directory);
    openPhoneBook(cso, [&](Driver& d, win::HWND) {
        const win::HWND form = openLookupForm(d);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(d.query([&] { return ListItems(FindControl(form, 1019)); })->value().empty());
        EXPECT_FALSE(*d.query([&] { return win::IsWindowEnabled(FindControl(form, win::IDOK)); }));
        d.key(*ParseKeyChord("Escape"));
    });
    EXPECT_EQ(cso.received()[0], "fields\r\n");
}

}  // namespace
}  // namespace e2e
