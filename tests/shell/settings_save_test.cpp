// The save routine: what each mode writes, and the placement rules.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/kernel/file_replace.h"
#include "tests/shell/settings_fixture.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Mode 0 writes both files, 1 only the settings and 2 only the bookmarks; any other number, such
// as 3 or -1, writes neither.
TEST_F(SettingsTest, EachModeWritesItsFiles) {
    struct Case {
        int mode;
        bool settings;
        bool bookmarks;
    };
    const Case cases[] = {
        {0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        loadFileSettings();
        SaveSettings(c.mode, win::RECT{0, 0, 640, 480});
        EXPECT_EQ(ScratchDirectory::Exists(settingsPath()), c.settings) << c.mode;
        EXPECT_EQ(ScratchDirectory::Exists(bookmarkPath()), c.bookmarks) << c.mode;
        // Both files go before the next round, or the existence checks would see what an earlier
        // mode wrote. Removing a file that is not there is no error.
        std::filesystem::remove(settingsPath());
        std::filesystem::remove(bookmarkPath());
        restart();
    }
}

// A hook that only watches: returning 0 lets each step go on. The context must point to an int
// that lives as long as the hook is installed.
int CountRenames(win::kernel::ReplaceStep step, void* context) {
    if (step == win::kernel::ReplaceStep::Rename)
        ++*static_cast<int*>(context);
    return 0;
}

TEST_F(SettingsTest, SavingEverythingReplacesEachFileOnce) {
    loadFileSettings();
    int renames = 0;
    win::kernel::SetReplaceFaultHook(CountRenames, &renames);
    SaveSettings(0, win::RECT{0, 0, 640, 480});
    // Removed before the test ends, because the hook holds the address of a local and would
    // otherwise also count saves in later tests.
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    // One rename for each of the two files. Saving key by key with a replacement each time would
    // give far more.
    EXPECT_EQ(renames, 2);
}

TEST_F(SettingsTest, SaveWritesTheDefaultsInOrderFromTheDefaultServer) {
    loadFileSettings();
    Settings.CurrentAddress = "current.example";  // the current server is never saved
    Settings.CurrentPort = 7071;
    Settings.ServerDescription = "Home";
    Settings.ServerAddress = "home.example";
    Settings.ServerPort = 7070;
    Settings.Connect = 1;
    Settings.Directory = "/tmp/dl";
    Settings.Font = "Courier";
    Settings.FontHeight = -20;
    Settings.FontWeight = 700;
    // The size is worked out from the rectangle's edges: 650 - 10 = 640 wide and 500 - 20 = 480
    // high.
    SaveSettings(1, win::RECT{10, 20, 650, 500});
    // Compares everything up to the blank line before the associations, so an added, missing or
    // moved key fails.
    EXPECT_EQ(
        settingsOnDisk().substr(0, settingsOnDisk().find("\n\n[Extensions]")),
        "[Defaults]\nInitialX=10\nInitialY=20\nInitialWidth=640\nInitialHeight=480\nState=2\n"
        "ServerDescription=Home\nServerAddress=home.example\nServerPort=7070\nConnect=TRUE\n"
        "DisplayLinks=FALSE\nDirectory=/tmp/dl\nFont=Courier\nFontHeight=-20\nFontWeight=700");
}

// State 0 means minimised. The rectangle passed in then describes the small bar and must not be
// stored, so the placement read at start-up is written back and only the state changes.
TEST_F(SettingsTest, MinimisedWindowKeepsTheStartUpPlacement) {
    writeSettings("[Defaults]\nInitialX=30\nInitialY=40\nInitialWidth=500\nInitialHeight=300\n");
    loadFileSettings();
    Settings.State = 0;
    SaveSettings(1, win::RECT{0, 728, 160, 748});  // the minimised window's rectangle
    restart();
    loadFileSettings();
    EXPECT_EQ(Settings.InitialX, 30);
    EXPECT_EQ(Settings.InitialY, 40);
    EXPECT_EQ(Settings.InitialWidth, 500);
    EXPECT_EQ(Settings.InitialHeight, 300);
    EXPECT_EQ(Settings.State, 0);
}

// State 1 means maximised, and unlike the minimised case the rectangle is saved as it is. The
// edges lie outside the desktop, so the sizes exceed it: 1028 + 4 = 1032 and 772 + 4 = 776.
TEST_F(SettingsTest, MaximisedWindowSavesTheMaximisedRectangle) {
    loadFileSettings();
    Settings.State = 1;
    SaveSettings(1, win::RECT{-4, -4, 1028, 772});
    restart();
    loadFileSettings();
    EXPECT_EQ(Settings.InitialX, -4);
    EXPECT_EQ(Settings.InitialY, -4);
    EXPECT_EQ(Settings.InitialWidth, 1032);
    EXPECT_EQ(Settings.InitialHeight, 776);
    EXPECT_EQ(Settings.State, 1);
}

TEST_F(SettingsTest, KeysBeyondTotalStayAndAreIgnored) {
    writeSettings("[Extensions]\nTotal=3\nExtension0=A\nExtension1=B\nExtension2=C\n");
    loadFileSettings();
    Association* second = Settings.Associations->next->next;
    // Takes B out by hand. The list is joined around it and its own link is cut before the
    // release, so that releasing it cannot reach C, which is still in use. The count is kept apart
    // from the list and must be lowered with it.
    Settings.Associations->next->next = second->next;
    second->next = nullptr;
    ReleaseAssociationList(second);
    Settings.AssociationCount = 2;
    SaveSettings(1, win::RECT{});
    EXPECT_TRUE(Contains(settingsOnDisk(), "Total=2\nExtension0=A\n"));
    // C moves up to number 1 and overwrites B there, while its old line at number 2 stays in the
    // file. After the restart Total=2 keeps that leftover from being read as a third row.
    EXPECT_TRUE(Contains(settingsOnDisk(), "Extension1=C\n"));
    EXPECT_TRUE(Contains(settingsOnDisk(), "Extension2=C\n"));
    restart();
    loadFileSettings();
    EXPECT_EQ(Settings.AssociationCount, 2);
    EXPECT_EQ(Settings.Associations->next->next->extension, "C");
    EXPECT_EQ(Settings.Associations->next->next->next, nullptr);
}

// Values that an ini reader could easily change: blanks at the ends, quotes around the whole
// value, quotes inside it and an empty text. Each must come back character for character.
TEST_F(SettingsTest, EverySavedSettingReadsBackAfterARestart) {
    loadFileSettings();
    Settings.ServerDescription = "  Padded \"name\"  ";
    Settings.ServerAddress = "'quoted.example'";
    Settings.DisplayLinks = 1;
    Settings.Directory = "";
    Settings.State = 2;
    Settings.Associations->next->application = "viewer \"%1\"";
    SaveSettings(0, win::RECT{1, 2, 3, 4});
    restart();
    loadFileSettings();
    EXPECT_EQ(Settings.ServerDescription, "  Padded \"name\"  ");
    EXPECT_EQ(Settings.ServerAddress, "'quoted.example'");
    EXPECT_EQ(Settings.DisplayLinks, 1);
    EXPECT_EQ(Settings.Directory, "");  // present but empty: not the default
    EXPECT_EQ(Settings.Associations->next->application, "viewer \"%1\"");
    // The saved width is 3 - 1 = 2, taken from the edges and not from the third number itself.
    EXPECT_EQ(Settings.InitialWidth, 2);
}

// A save edits the file in place: comments, unknown keys and CRLF line ends stay. Only the line of
// a written key is replaced, so "ServerPort = 70 ; home" loses its spacing and trailing remark but
// keeps its line end.
TEST_F(SettingsTest, HandWrittenLinesSurviveASave) {
    writeSettings("; my settings\r\n[Defaults]\r\nServerPort = 70 ; home\r\nMyOwnKey=kept\r\n");
    loadFileSettings();
    SaveSettings(1, win::RECT{});
    EXPECT_TRUE(Contains(settingsOnDisk(), "; my settings\r\n[Defaults]\r\n"));
    EXPECT_TRUE(Contains(settingsOnDisk(), "MyOwnKey=kept\r\n"));
    EXPECT_TRUE(Contains(settingsOnDisk(), "ServerPort=70\r\n"));
}

// Reports a full disk at the write step and lets the other steps pass; a nonzero result is the
// error the replacement should see.
int DiskFull(win::kernel::ReplaceStep step, void*) {
    return step == win::kernel::ReplaceStep::Write ? ENOSPC : 0;
}

// The save tells the user; the changes wait for the next save.
TEST_F(SettingsTest, ASaveThatCannotWriteTheSettingsFileSaysSoAndLosesNothing) {
    loadFileSettings();
    SaveSettings(0, win::RECT{});
    // The content after a good save, kept to show that a failed one leaves the file as it was.
    const std::string old = settingsOnDisk();
    Settings.ServerAddress = "kept.example";
    win::kernel::SetReplaceFaultHook(DiskFull, nullptr);
    // Told already, so no message box waits for an answer here (the whole-program tests show it).
    Shell.SettingsSaveFailureShown = 1;
    Shell.BookmarkSaveFailureShown = 1;
    // Diverts what the failed saves print, so it stays out of the test output; the captured text
    // is dropped and not checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveSettings(1, win::RECT{}));
    // The hook is still installed here, yet the result is true: it speaks for the settings file,
    // which mode 2 does not write.
    EXPECT_TRUE(SaveSettings(2, win::RECT{})) << "the bookmarks alone leave tunnelix.ini";
    testing::internal::GetCapturedStderr();
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    EXPECT_EQ(settingsOnDisk(), old);
    // With the hook gone the same change is saved, which shows that the failure left it in memory.
    EXPECT_TRUE(SaveSettings(0, win::RECT{}));
    EXPECT_TRUE(Contains(settingsOnDisk(), "ServerAddress=kept.example\n"));
}

}  // namespace
