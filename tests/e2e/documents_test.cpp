// Documents through the whole program: a text entry opened from the list
// is received into a file that the associated application is given, and
// the file, named only for viewing, is deleted when the program closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/key_chord.h"
#include "platform/user/user.h"
#include "shell/main_window_state.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::ParseKeyChord;

constexpr int kWaitMs = 10'000;

// Stands in for the desktop's opener: writes the arguments it was given
// into one file per start.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/launches/$$\"\n"
    "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
    "mv \"$out.tmp\" \"$out\"\n";

class DocumentsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path recorder = fs::path(scratch_.path()) / "record";
        ScratchDirectory::Write(recorder.string(), kRecorder);
        fs::permissions(recorder, fs::perms::owner_all);
        fs::create_directories(launches());
        setenv("TUNNELIX_OPEN_COMMAND", recorder.c_str(), 1);
    }
    void TearDown() override { unsetenv("TUNNELIX_OPEN_COMMAND"); }

    fs::path launches() const { return fs::path(scratch_.path()) / "launches"; }

    // The argument lines of the first start of the opener, once there is one.
    std::string firstLaunch() const {
        for (const auto& entry : fs::directory_iterator(launches())) {
            if (entry.path().extension() != ".tmp")
                return ScratchDirectory::Read(entry.path().string());
        }
        return "";
    }

    ScriptedServer server_{Script()};
};

TEST_F(DocumentsTest, AViewedTextIsHandedToItsApplicationAndDeletedAtClose) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    std::string viewed;
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        ASSERT_TRUE(d.waitUntil([] { return MainCaption() == "Home"; }, kWaitMs));
        server_.setScript(Script().readRequest().send("Notes of the release.\r\n.\r\n"));
        d.key(*ParseKeyChord("Down"));
        d.key(*ParseKeyChord("Enter"));
        for (int waited = 0; firstLaunch().empty() && waited < kWaitMs; waited += 50)
            d.sleep(50);
        const std::string launch = firstLaunch();
        ASSERT_FALSE(launch.empty()) << "the application was not started";
        viewed = launch.substr(0, launch.find('\n'));
        EXPECT_TRUE(fs::exists(viewed)) << viewed;
        EXPECT_EQ(ScratchDirectory::Read(viewed).find("Notes of the release."), 0u);
        EXPECT_EQ(d.query(MainCaption), "Home") << "a document makes no page";
        d.requestClose();
    });
    ASSERT_FALSE(viewed.empty());
    EXPECT_FALSE(fs::exists(viewed)) << "the viewed file outlived the program";
    EXPECT_EQ(server_.received().back(), "/notes.txt\r\n");
}

TEST_F(DocumentsTest, ClosingDuringADownloadDeletesThePartFileOnceTheTransferHasEnded) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    const fs::path downloads = fs::path(scratch_.path()) / "downloads";
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
        ASSERT_TRUE(d.waitUntil([] { return MainCaption() == "Home"; }, kWaitMs));
        server_.setScript(Script().readRequest().send("The first half").stall());
        d.key(*ParseKeyChord("Down"));
        d.key(*ParseKeyChord("Enter"));
        ASSERT_TRUE(server_.waitForConnections(2, std::chrono::milliseconds(kWaitMs)));
        EXPECT_TRUE(d.waitUntil([] { return Main.TransactionDepth == 1; }, kWaitMs));
        d.requestClose();
    });
    EXPECT_TRUE(fs::is_empty(downloads)) << "a part file was left behind";
}

// A close that comes while the transaction waits in its Save dialog ends
// the program once the dialog is answered, not after the whole transfer.
TEST_F(DocumentsTest, ClosingWhileTheSaveDialogIsUpEndsOnceItIsAnswered) {
    server_.setScript(Script().readRequest().send(
        MenuLine('0', "Release notes", "/notes.txt", server_.port()) + ".\r\n"));
    const int result =
        runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server_.port()), [&](Driver& d) {
            ASSERT_TRUE(d.waitUntil([] { return MainCaption() == "Home"; }, kWaitMs));
            server_.setScript(Script().readRequest().send("The first half").stall());
            d.key(*ParseKeyChord("Down"));
            d.key(*ParseKeyChord("Ctrl+Enter"));
            ASSERT_TRUE(d.waitUntil(
                [] {
                    const win::HWND active = win::GetActiveWindow();
                    return active && active != Shell.MainWindow && active != Shell.StatusBarWindow;
                },
                kWaitMs))
                << "no Save dialog";
            d.requestClose();
            d.key(*ParseKeyChord("Enter"));
            for (int waited = 0; !d.ended() && waited < kWaitMs; waited += 50)
                d.sleep(50);
            EXPECT_TRUE(d.ended()) << "the program waited for the stalled transfer";
        });
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace e2e
