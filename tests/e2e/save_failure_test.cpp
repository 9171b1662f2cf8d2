// A settings or bookmark file that cannot be written: the user is told once
// which file and why, no add is reported as done, and the old file stays.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/automation/window_query.h"
#include "platform/kernel/file_replace.h"
#include "platform/user/styles.h"
#include "platform/user/user.h"
#include "shell/bookmarks.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// Runs the program with a hook in the file replacement that can make the write step fail with a
// chosen errno, then checks the message box, the status line and the file on disk. The script
// thread sets injectedError between key presses, and the hook reads it when the program next
// saves. The second test leaves the hook idle and uses a real obstacle in the file system instead.
constexpr const char* kOldBookmarks =
    "[BookMarks]\nTotal=1\nBookmark0=Old\nType0=1\nSelector0=/old\nAddress0=127.0.0.1\n"
    "Port0=70\n";

// Atomic because the script thread changes it while the program runs on the test's thread. 0 lets
// the write go through.
std::atomic<int> injectedError{0};

int DiskFull(win::kernel::ReplaceStep step, void*) {
    // The other steps get 0 and proceed, so the failure comes while the new content is being
    // written.
    return step == win::kernel::ReplaceStep::Write ? injectedError.load() : 0;
}

// The caption and texts of the active window when it is not the main one, or nothing.
std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    // The active window belongs to the thread that asks, so this function is called through
    // d.query or d.waitUntil and not directly from the script.
    const win::HWND box = win::GetActiveWindow();
    if (!box || box == Shell.MainWindow)
        return texts;
    // The caption goes in first even when it is blank, so a box that is found never gives an empty
    // vector. waitForMessageBox relies on that.
    texts.push_back(win::automation::WindowText(box));
    for (win::HWND child = win::GetWindow(box, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT))
        texts.push_back(win::automation::WindowText(child));
    return texts;
}

// An empty list gives false, so an expected box that never came fails the check on its text.
bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts) {
        if (text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

class SaveFailureTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The menu line needs the port, which is known only once server_ exists, so the script is
        // set here and not in the member's initializer.
        server_.setScript(Script().readRequest().send(
            MenuLine('0', "Readme", "/readme", server_.port()) + ".\r\n"));
        // The variable and the hook are global to the process, so a value left by an earlier test
        // is cleared here and TearDown removes the hook.
        injectedError = 0;
        win::kernel::SetReplaceFaultHook(DiskFull, nullptr);
    }
    void TearDown() override { win::kernel::SetReplaceFaultHook(nullptr, nullptr); }
    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }
    // Gives the box's texts, or an empty vector when none appeared within kProgramWaitMs.
    std::vector<std::string> waitForMessageBox(Driver& d) {
        std::vector<std::string> texts;
        d.waitUntil(
            [&] {
                texts = MessageBoxTexts();
                return !texts.empty();
            },
            kProgramWaitMs);
        return texts;
    }
    std::string bookmarksOnDisk() const {
        return ScratchDirectory::Read(scratch_.inConfig(kBookmarkFile));
    }

    ScriptedServer server_{Script()};
};

TEST_F(SaveFailureTest, AFullDiskIsToldOnceAndTheAddIsNotReportedAsDone) {
    ScratchDirectory::Write(scratch_.inConfig(kBookmarkFile), kOldBookmarks);
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Set after the first page is up, so the start of the program runs without a failure.
        injectedError = ENOSPC;
        Press(d, "Ctrl+A");
        const std::vector<std::string> texts = waitForMessageBox(d);
        EXPECT_TRUE(AnyHolds(texts, scratch_.inConfig(kBookmarkFile)))
            << testing::PrintToString(texts);
        EXPECT_TRUE(AnyHolds(texts, "No space left on device")) << testing::PrintToString(texts);
        Press(d, "Enter");
        ASSERT_TRUE(d.waitIdle());
        // 16 is the id expected after the add that succeeds further down, so it must not show
        // here.
        EXPECT_NE(d.query(ShownStatusId), 16);
        EXPECT_EQ(bookmarksOnDisk(), kOldBookmarks);

        Press(d, "Ctrl+A");
        // The program has to settle first, or the missing box could merely be one that has not
        // opened yet.
        ASSERT_TRUE(d.waitIdle());
        EXPECT_TRUE(d.query(MessageBoxTexts)->empty()) << "the same failure is told once";
        EXPECT_NE(d.query(ShownStatusId), 16);

        injectedError = 0;
        Press(d, "Ctrl+A");
        ASSERT_TRUE(d.waitIdle());
        EXPECT_EQ(d.query(ShownStatusId), 16);
        // One old bookmark and three presses of Ctrl+A make 4: the two adds that could not be
        // saved stayed in memory and are written along with the third.
        EXPECT_NE(bookmarksOnDisk().find("Total=4\n"), std::string::npos) << bookmarksOnDisk();

        injectedError = ENOSPC;
        Press(d, "Ctrl+A");
        EXPECT_TRUE(AnyHolds(waitForMessageBox(d), "No space left on device"))
            << "a failure after a success is told again";
        Press(d, "Enter");
        ASSERT_TRUE(d.waitIdle());
        // The program also saves while closing, so an error left in place could raise another box
        // with nobody to dismiss it.
        injectedError = 0;
    });
}

// A configuration directory that cannot be made gives the reason it cannot,
// not the temporary file's.
TEST_F(SaveFailureTest, AConfigurationDirectoryThatCannotBeMadeIsNamedWithItsReason) {
    // A plain file named config stands where the path needs a directory, so making tunnelix below
    // it fails with "Not a directory" while injectedError stays 0.
    ScratchDirectory::Write(scratch_.path() + "/config", "a file where the directory goes");
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Ctrl+A");
        const std::vector<std::string> texts = waitForMessageBox(d);
        EXPECT_TRUE(AnyHolds(texts, "tunnelix/tnxbkmrk.ini")) << testing::PrintToString(texts);
        EXPECT_TRUE(AnyHolds(texts, "Not a directory")) << testing::PrintToString(texts);
        Press(d, "Enter");
        ASSERT_TRUE(d.waitIdle());
        EXPECT_NE(d.query(ShownStatusId), 16);
        // Closing saves the settings, a different file from the bookmarks, so a second message is
        // due although the reason is the same.
        d.requestClose();
        const std::vector<std::string> atClose = waitForMessageBox(d);
        EXPECT_TRUE(AnyHolds(atClose, "tunnelix/tunnelix.ini")) << testing::PrintToString(atClose);
        // The box is answered so that the close can finish and runProgram can return.
        Press(d, "Enter");
    });
}

}  // namespace
}  // namespace e2e
