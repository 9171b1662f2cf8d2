// Documents fetched from a scripted loopback server into files, and handed
// to a recording program in place of the viewers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/capture_file.h"
#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "platform/automation/window_query.h"
#include "platform/commdlg/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "tests/engine/document_fixture.h"
#include "tests/support/scripted_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Script;
using testsupport::ScriptedServer;

// A text of n bytes in lines, as a server sends a document.
std::string Text(std::size_t n) {
    // Adds whole lines until n is reached and then cuts, so the text may end inside a line. The
    // line numbers make a lost or repeated block visible.
    std::string text;
    for (int line = 0; text.size() < n; ++line)
        text += "Line " + std::to_string(line) + " of a long document.\r\n";
    text.resize(n);
    return text;
}

// The counts of the status-32 notes after the first one.
std::vector<long> RunningCounts(const std::vector<StatusNote>& notes) {
    // Notes with a zero count are left out, so an empty result means that no progress was shown.
    std::vector<long> counts;
    for (const StatusNote& note : notes) {
        if (note.id == 32 && note.count > 0)
            counts.push_back(note.count);
    }
    return counts;
}

// Type 0 gets a TXT association, so each fetched text is named with that extension and has a
// program to start.
class TextRetrieval : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        UseAssociation("TXT", '0', "notepad.exe");
    }
};

TEST_F(TextRetrieval, ShortTextShowsNoCountThenItsSizeAndOpensTheTemporaryFile) {
    // The 2000 bytes come in two pieces with a pause between, so the retrieval has to go on after
    // a partial receive. A text this short shows no running count, only the total at the end.
    const std::string text = Text(2000);
    ScriptedServer server(
        Script().readRequest().send(text.substr(0, 700)).pause(20ms).send(text.substr(700)));
    Open(Item('0', "Read Me.Now", server.port(), "/docs/readme"));

    EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                          {kStatusConnecting, 0},
                                                          {kStatusReceiving, 0},
                                                          {kStatusReceiveComplete, 2000},
                                                          {kStatusIdleBanner, 0}}));
    ASSERT_GE(windows_.cursorCodes.size(), 3u);
    EXPECT_EQ(windows_.cursorCodes.front(), kBusyCursorRestart);
    EXPECT_EQ(windows_.cursorCodes.back(), kBusyCursorArrow);
    // The request is the item's selector followed by CR LF and nothing else.
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/docs/readme\r\n"}));

    // The space becomes an underscore, and the association's extension replaces the one in the
    // display name: "Read Me.Now" gives Read_Me.TXT.
    const std::string path = Downloads() + "/Read_Me.TXT";
    EXPECT_TRUE(ReadFile(path) == text) << path;
    EXPECT_TRUE(IsTemporaryFile(path));
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{path}}));
}

TEST_F(TextRetrieval, ServerClosingEarlyKeepsWhatArrivedAndStillOpensIt) {
    // The server sends 14 bytes and closes in the normal way. An orderly close counts as the end
    // of the document, so the transfer completes with a count of 14 and the file is opened.
    ScriptedServer server(Script().readRequest().send("Only the start"));
    Open(Item('0', "cut.txt", server.port()));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusReceiveComplete, kStatusIdleBanner}));
    EXPECT_EQ(windows_.statuses[3].count, 14);
    EXPECT_TRUE(ReadFile(Downloads() + "/cut.TXT") == "Only the start") << Downloads() + "/cut.TXT";
    EXPECT_EQ(WaitForLaunches(1).size(), 1u);
}

// A reset is no end of the document: what came is kept, but not opened as if whole.
TEST_F(TextRetrieval, AConnectionResetKeepsWhatArrivedAndOpensNothing) {
    // The pause gives the client time to read the 14 bytes, since a reset may discard data that
    // has not been read yet.
    ScriptedServer server(Script().readRequest().send("Only the start").pause(200ms).reset());
    Open(Item('0', "cut.txt", server.port()));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusDataIncomplete}));
    EXPECT_EQ(windows_.statuses.back().count, 14);
    EXPECT_TRUE(ReadFile(Downloads() + "/cut.TXT") == "Only the start") << Downloads() + "/cut.TXT";
    // A start is recorded by another process, so its absence can be checked only after giving it
    // time to appear.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Launches().empty());
}

TEST_F(TextRetrieval, LongTextOpensTheFirstPartThenKeepsTheWholeInTheChosenFile) {
    // 70,000 bytes is over the 30,000 up to which a text is simply viewed. The first part is
    // opened from a temporary file, then the Save dialog asks where to keep the whole, and the
    // finished file is opened as well, which makes two launches.
    const std::string text = Text(70'000);
    ScriptedServer server(
        Script().readRequest().send(text.substr(0, 40'000)).pause(50ms).send(text.substr(40'000)));
    const std::string kept = (Root() / "kept.txt").string();
    std::string suggested;
    OpenWhile(Item('0', "Big book", server.port()), SaveMode::View,
              [&](win::automation::Driver& d) {
                  // A failed ASSERT returns from this lambda only, not from the test. OpenWhile
                  // then cancels the open dialog, so the retrieval can still end.
                  ASSERT_TRUE(WaitForSaveDialog(d));
                  suggested = SuggestedName(d);
                  SaveAs(d, kept);
              });

    EXPECT_EQ(suggested, "Big_book.TXT");
    EXPECT_TRUE(ReadFile(kept) == text) << kept;
    const std::string temporary = Downloads() + "/Big_book.TXT";
    EXPECT_FALSE(fs::exists(temporary)) << "the first part is deleted once copied";
    EXPECT_FALSE(IsTemporaryFile(kept));

    const std::vector<int> ids = StatusIds();
    // Six notes cover the four opening ones and the two closing ones compared below; without this
    // check the index size() - 2 and the range of four could run outside the vector.
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                kStatusIdleBanner}))
        << "the viewer starts on the first part before any running count";
    EXPECT_EQ(windows_.statuses[ids.size() - 2], (StatusNote{kStatusReceiveComplete, 70'000}));
    EXPECT_EQ(ids.back(), 18);
    const std::vector<long> counts = RunningCounts(windows_.statuses);
    ASSERT_FALSE(counts.empty());
    // Counting starts only once the viewed part is past, so the first count is already above
    // 30,000; from there the counts may not fall and must end at the full size.
    EXPECT_GT(counts.front(), 30'000);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 70'000);

    const auto launches = WaitForLaunches(2);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{temporary}));
    EXPECT_EQ(launches[1], (std::vector<std::string>{kept}));
}

TEST_F(TextRetrieval, KeepingTheLongTextUnderItsSuggestedNameKeepsItWholeAfterExit) {
    // At 45,000 bytes the Save dialog appears, and accepting its suggested name makes the
    // destination the very file that holds the first part. The retrieval must neither lose that
    // part while replacing the file nor leave the result on the list of temporary files.
    const std::string text = Text(45'000);
    ScriptedServer server(Script().readRequest().send(text));
    const std::string path = Downloads() + "/Big_book.TXT";
    // The same file under another spelling of the download directory.
    for (const std::string& directory : {Downloads(), Downloads() + "/."}) {
        // In the second round the temporary file's path contains "/./" while the typed path does
        // not, so the two name one file although their strings differ.
        Settings.Directory = directory;
        OpenWhile(Item('0', "Big book", server.port()), SaveMode::View,
                  [&](win::automation::Driver& d) {
                      SaveAs(d, path);
                      // The overwrite prompt: it is the first part, replace it.
                      d.type("y");
                  });
        EXPECT_EQ(windows_.statuses[windows_.statuses.size() - 2],
                  (StatusNote{kStatusReceiveComplete, 45'000}))
            << directory;
        EXPECT_TRUE(ReadFile(path) == text) << directory;
        EXPECT_FALSE(IsTemporaryFile(path)) << "the user chose to keep it";
        EXPECT_EQ(WaitForLaunches(2).size(), 2u);
        // Stands for the program's exit: a file still on the temporary list would be gone after
        // this call.
        DeleteTemporaryFiles();
        EXPECT_TRUE(ReadFile(path) == text) << directory;
        // The next round needs a free file name and no old records, or the wait for two launches
        // would be met by those of this round. The directory is made again because the recorder
        // does not create it.
        fs::remove(path);
        fs::remove_all(Root() / "launches");
        fs::create_directories(Root() / "launches");
    }
}

TEST_F(TextRetrieval, CancellingTheLongTextPromptShowsCanceledAndLaunchesNothingMore) {
    const std::string text = Text(40'000);
    // After 40,000 bytes the server stalls and keeps the connection open, so only the cancelled
    // dialog can end the transfer.
    ScriptedServer server(Script().readRequest().send(text).stall());
    OpenWhile(Item('0', "Big book", server.port()), SaveMode::View,
              [&](win::automation::Driver& d) {
                  ASSERT_TRUE(WaitForSaveDialog(d));
                  d.key(*win::automation::ParseKeyChord("Escape"));
              });
    const std::vector<int> ids = StatusIds();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids.back(), 34);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kStatusReceiveComplete), 0);
    EXPECT_EQ(windows_.cursorCodes.back(), kBusyCursorArrow);
    const std::string temporary = Downloads() + "/Big_book.TXT";
    // The viewer has already been started on the first part, so the file stays on disk and remains
    // a temporary one, to be deleted at exit.
    EXPECT_TRUE(IsTemporaryFile(temporary));
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(WaitForLaunches(1).size(), 1u) << "only the first part was shown";
    // WaitForLaunches returns as soon as one start exists; a second, unwanted one would show only
    // after this wait.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Launches().size(), 1u);
}

TEST_F(TextRetrieval, SavingAsksForTheNameAndShowsTheCountForEveryBlock) {
    // 1800 bytes would show no running count when viewed, as the 2000 byte text above does not.
    // Saving shows them at any size and asks for the name first.
    const std::string text = Text(1800);
    ScriptedServer server(Script().readRequest().send(text));
    const std::string kept = (Root() / "saved.txt").string();
    std::string caption;
    OpenWhile(Item('0', "Notes", server.port()), SaveMode::Keep, [&](win::automation::Driver& d) {
        ASSERT_TRUE(WaitForSaveDialog(d));
        caption = d.query([] {
                       return win::automation::WindowText(
                           win::automation::FindVisibleDialogById(win::FILEOPENORD));
                   }).value_or("");
        SaveAs(d, kept);
    });
    EXPECT_EQ(caption, "Save File As...");
    EXPECT_TRUE(ReadFile(kept) == text) << kept;
    EXPECT_FALSE(IsTemporaryFile(kept));
    const std::vector<long> counts = RunningCounts(windows_.statuses);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 1800);
    EXPECT_EQ(windows_.statuses.back(), (StatusNote{kStatusIdleBanner, 0}));
    // A saved document is opened too, from the place the user chose.
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{kept}}));
}

TEST_F(TextRetrieval, CancellingTheSaveDialogEndsQuietlyWithoutARequest) {
    // The dialog comes after the connection is made but before the request is sent. Cancelling it
    // therefore leaves the server with one connection on which nothing was received.
    ScriptedServer server(Script().awaitClientClose());
    OpenWhile(Item('0', "Notes", server.port()), SaveMode::Keep, [&](win::automation::Driver& d) {
        ASSERT_TRUE(WaitForSaveDialog(d));
        d.key(*win::automation::ParseKeyChord("Escape"));
    });
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusIdleBanner}));
    // The server may notice the connection later than the client ends it, and received()[0] needs
    // that entry to exist.
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(server.received()[0], "");
}

TEST_F(TextRetrieval, ViewingNeverReplacesTheUsersOwnFileAndExitDeletesOnlyItsOwn) {
    const std::string mine = Downloads() + "/Read_Me.TXT";
    WriteFile(mine, "my own notes");
    ScriptedServer server(Script().readRequest().send("from the server"));
    Open(Item('0', "Read Me.txt", server.port()));
    // The plain name is taken by a file the engine did not make, so the fetched copy gets the
    // suffix -2 before its extension.
    const std::string fetched = Downloads() + "/Read_Me-2.TXT";
    EXPECT_TRUE(ReadFile(fetched) == "from the server") << fetched;
    EXPECT_TRUE(ReadFile(mine) == "my own notes") << mine;

    // The second view finds Read_Me-2.TXT on the list of temporary files and writes over it. If it
    // treated that file like the user's own, it would move on to -3.
    Open(Item('0', "Read Me.txt", server.port()));
    EXPECT_EQ(ReadFile(fetched), "from the server") << "its own temporary file is reused";
    EXPECT_FALSE(fs::exists(Downloads() + "/Read_Me-3.TXT"));

    EXPECT_EQ(WaitForLaunches(2).size(), 2u);
    DeleteTemporaryFiles();
    EXPECT_FALSE(fs::exists(fetched));
    EXPECT_TRUE(ReadFile(mine) == "my own notes") << mine;
}

// Saved over its viewed copy, under any spelling of the path, a file is the
// user's: the exit leaves it and the next view goes to another name.
TEST_F(TextRetrieval, SavingOverAViewedCopyTakesItOffTheTemporaryFiles) {
    ScriptedServer server(Script().readRequest().send("viewed"));
    const std::string copy = Downloads() + "/Read_Me.TXT";
    for (const std::string& spelling : {copy, Downloads() + "/./Read_Me.TXT"}) {
        // The script is changed before each retrieval, so the contents of a file tell which
        // retrieval wrote it last.
        server.setScript(Script().readRequest().send("viewed"));
        Open(Item('0', "Read Me.txt", server.port()));
        ASSERT_TRUE(IsTemporaryFile(copy)) << spelling;
        server.setScript(Script().readRequest().send("saved"));
        OpenWhile(Item('0', "Read Me.txt", server.port()), SaveMode::Keep,
                  [&](win::automation::Driver& d) {
                      ASSERT_TRUE(WaitForSaveDialog(d));
                      SaveAs(d, spelling);
                      // Answers the overwrite prompt, which appears because the viewed copy
                      // already exists under that name.
                      d.type("y");
                  });
        EXPECT_FALSE(IsTemporaryFile(copy)) << spelling;
        server.setScript(Script().readRequest().send("viewed again"));
        Open(Item('0', "Read Me.txt", server.port()));
        // The copy is now treated like any file of the user's: the new view leaves "saved" in
        // place and takes the -2 name, and the exit below deletes only that one.
        EXPECT_EQ(ReadFile(copy), "saved") << spelling;
        EXPECT_EQ(ReadFile(Downloads() + "/Read_Me-2.TXT"), "viewed again") << spelling;
        DeleteTemporaryFiles();
        EXPECT_EQ(ReadFile(copy), "saved") << spelling;
        EXPECT_FALSE(fs::exists(Downloads() + "/Read_Me-2.TXT")) << spelling;
        // With the kept file still there, the next round's first view would go to Read_Me-2.TXT
        // and the check on copy would fail.
        fs::remove(copy);
    }
}

TEST_F(TextRetrieval, KeepingALongTextOverAnotherViewedCopyMakesThatFileTheUsers) {
    ScriptedServer server(Script().readRequest().send("a short one"));
    const std::string other = Downloads() + "/Other.TXT";
    Open(Item('0', "Other", server.port()));
    // Makes sure that the file is on the temporary list to begin with; otherwise the check after
    // saving would pass without proving anything.
    ASSERT_TRUE(IsTemporaryFile(other));
    const std::string text = Text(40'000);
    server.setScript(Script().readRequest().send(text));
    OpenWhile(Item('0', "Big book", server.port()), SaveMode::View,
              [&](win::automation::Driver& d) {
                  // Here the overwritten file belongs to another document, not to the first part
                  // of this one, so it must leave the temporary list because of the chosen name
                  // alone.
                  SaveAs(d, other);
                  d.type("y");
              });
    EXPECT_FALSE(IsTemporaryFile(other));
    DeleteTemporaryFiles();
    EXPECT_TRUE(ReadFile(other) == text);
}

// Adds no association of its own. Each test sets up those it needs, because their number and match
// decide the file's extension, whether a dialog asks, and whether a program starts.
class BinaryRetrieval : public DocumentTest {};

TEST_F(BinaryRetrieval, ArrivesByteForByteWithTheCountForEveryBlock) {
    UseAssociation("GIF", 'g', "lview31.exe");
    const std::string bytes = BinaryBytes(5'321);
    ScriptedServer server(
        Script().readRequest().send(bytes.substr(0, 1'000)).pause(20ms).send(bytes.substr(1'000)));
    Open(Item('g', "Map.gif", server.port(), "/map.gif"));

    const std::string path = Downloads() + "/Map.GIF";
    EXPECT_TRUE(ReadFile(path) == bytes) << path;
    const auto& notes = windows_.statuses;
    ASSERT_GE(notes.size(), 7u);
    EXPECT_EQ(notes[2], (StatusNote{kStatusReceiving, 0}));
    long previous = 0;
    // The first three notes open the transfer and the last two close it, so everything between
    // must be a running count. At no more than 500 bytes a step, 5,321 bytes take at least eleven
    // of them.
    for (std::size_t i = 3; i + 2 < notes.size(); ++i) {
        EXPECT_EQ(notes[i].id, 32);
        EXPECT_GE(notes[i].count, previous);
        EXPECT_LE(notes[i].count - previous, 500) << "one note per block of at most 500";
        previous = notes[i].count;
    }
    EXPECT_EQ(previous, 5'321);
    EXPECT_EQ(notes[notes.size() - 2], (StatusNote{kStatusReceiveComplete, 5'321}));
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{path}}));
    // The five notes subtracted are the three opening and two closing ones, which leaves one
    // cursor frame for each running count.
    EXPECT_EQ(
        std::count(windows_.cursorCodes.begin(), windows_.cursorCodes.end(), kBusyCursorNextFrame),
        static_cast<long>(notes.size() - 5))
        << "a frame for every block, the closing one too";
}

TEST_F(BinaryRetrieval, WithoutAssociationTheFileStaysAndNothingStarts) {
    const std::string bytes = BinaryBytes(600);
    ScriptedServer server(Script().readRequest().send(bytes));
    Open(Item('9', "Archive", server.port()));
    // With no association and no extension in the display name, the extension is empty but its dot
    // stays, which gives "Archive.".
    EXPECT_TRUE(ReadFile(Downloads() + "/Archive.") == bytes) << Downloads() + "/Archive.";
    // No program is started, so the completion note stays last instead of giving way to the idle
    // banner.
    EXPECT_EQ(windows_.statuses.back(), (StatusNote{kStatusReceiveComplete, 600}));
    EXPECT_TRUE(IsTemporaryFile(Downloads() + "/Archive."));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Launches().empty());
}

TEST_F(BinaryRetrieval, AFileThatCannotBeCreatedShowsErrorAndSendsNoRequest) {
    // Neither directory exists, so creating the file fails. This happens after connecting but
    // before the request, which is why the server records a connection with nothing received.
    Settings.Directory = (Root() / "missing" / "dir").string();
    ScriptedServer server(Script().awaitClientClose());
    Open(Item('9', "Archive.zip", server.port()));
    EXPECT_EQ(StatusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusCaptureFileError}));
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(server.received()[0], "");
}

TEST_F(BinaryRetrieval, AFullDiskEndsTheTransferWithErrorAndLaunchesNothing) {
    // With this association a finished download would be opened, so the empty list of launches
    // below is due to the failed write and not to a missing program.
    UseAssociation("", '9', "xdg-open");
    const std::string bytes = BinaryBytes(3'000);
    ScriptedServer server(Script().readRequest().send(bytes));
    OpenWhile(Item('9', "Archive", server.port()), SaveMode::Keep, [&](win::automation::Driver& d) {
        // /dev/full can be opened like a file, but writing to it fails with ENOSPC, which gives a
        // full disk without filling one.
        SaveAs(d, "/dev/full");
        // The overwrite prompt: replace it.
        d.type("y");
    });
    ASSERT_FALSE(windows_.statuses.empty());
    EXPECT_EQ(windows_.statuses.back(), (StatusNote{kStatusDiskFull, 0}))
        << "a write that failed: disk full";
    const std::vector<int> ids = StatusIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kStatusReceiveComplete), 0);
    EXPECT_EQ(windows_.cursorCodes.back(), kBusyCursorArrow);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Launches().empty());
}

TEST_F(BinaryRetrieval, AConnectionResetShowsTheDataIsIncompleteAndLaunchesNothing) {
    UseAssociation("", '9', "xdg-open");
    const std::string bytes = BinaryBytes(1'200);
    // All 1,200 bytes are given time to arrive before the reset. The count is then complete, yet
    // the transfer must still be reported as incomplete, since the connection did not end in an
    // orderly close.
    ScriptedServer server(Script().readRequest().send(bytes).pause(200ms).reset());
    Open(Item('9', "Archive", server.port()));
    EXPECT_EQ(windows_.statuses.back(), (StatusNote{kStatusDataIncomplete, 1'200}));
    const std::vector<int> ids = StatusIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kStatusReceiveComplete), 0);
    EXPECT_EQ(windows_.cursorCodes.back(), 502);
    EXPECT_TRUE(ReadFile(Downloads() + "/Archive.") == bytes);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Launches().empty());
}

// Each way a capture file fails has its own status text.
TEST(CaptureFileStatus, OpeningAFullDiskAndOtherWriteFailuresAreTold) {
    CaptureFile unmade;
    // The parent directory does not exist, so the failure is in creating the file and gets a
    // status different from those of failed writes.
    EXPECT_FALSE(unmade.create("/nonexistent-dir/x"));
    EXPECT_EQ(CaptureFailureStatus(unmade), 23);

    CaptureFile full;
    ASSERT_TRUE(full.create("/dev/full"));
    // The result is not checked here, because a few bytes may wait in a buffer and fail only when
    // close writes them out. The error must still be readable after close.
    full.write("some bytes");
    EXPECT_FALSE(full.close());
    EXPECT_EQ(full.error(), ENOSPC);
    EXPECT_EQ(CaptureFailureStatus(full), kStatusDiskFull);

    // A file size limit makes the write fail with EFBIG.
    char pattern[] = "/tmp/capture-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/big";
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards without privileges.
    small.rlim_cur = 1'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CaptureFile big;
    ASSERT_TRUE(big.create(path));
    EXPECT_FALSE(big.write(std::string(100'000, 'x')));
    big.close();
    // The limit holds for the whole process, so it is put back before the expectations, whose
    // output might itself go to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(big.error(), EFBIG);
    EXPECT_EQ(CaptureFailureStatus(big), kStatusCaptureWriteFailed);
    std::filesystem::remove_all(pattern);
}

TEST_F(BinaryRetrieval, CancellingTheSaveDialogShowsCanceled) {
    ScriptedServer server(Script().awaitClientClose());
    OpenWhile(Item('9', "Archive", server.port()), SaveMode::Keep, [&](win::automation::Driver& d) {
        ASSERT_TRUE(WaitForSaveDialog(d));
        d.key(*win::automation::ParseKeyChord("Escape"));
    });
    // The binary path adds the canceled note after the idle banner, whereas a text cancelled at
    // the same point ends with the banner.
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusIdleBanner,
                                             kStatusCanceled}));
}

TEST_F(BinaryRetrieval, TwoAssociationsWithoutAMatchAskAndTheChosenFilterSetsTheExtension) {
    // Two programs are registered for type I, and "Photo" has no extension to choose between them,
    // so even viewing has to ask for a name.
    UseAssociation("GIF", 'I', "lview31.exe");
    UseAssociation("JPG", 'I', "lview31.exe");
    const std::string bytes = BinaryBytes(800);
    ScriptedServer server(Script().readRequest().send(bytes));
    std::string caption;
    std::vector<std::string> filters;
    OpenWhile(Item('I', "Photo", server.port()), SaveMode::View, [&](win::automation::Driver& d) {
        ASSERT_TRUE(WaitForSaveDialog(d));
        d.run([&] {
            win::HWND dialog = win::automation::FindVisibleDialogById(win::FILEOPENORD);
            caption = win::automation::WindowText(dialog);
            filters = win::automation::ListItems(win::GetDlgItem(dialog, win::cmb1))
                          .value_or(std::vector<std::string>{});
            // Index 0 is "(specified)", so 1 selects "lview31 (*.GIF)". That choice overrides the
            // typed extension, and holiday.png is stored as holiday.GIF.
            win::SendDlgItemMessage(dialog, win::cmb1, win::CB_SETCURSEL, 1, 0);
        });
        SaveAs(d, Downloads() + "/holiday.png");
    });
    EXPECT_EQ(caption, "Save Temporary File As...");
    EXPECT_EQ(filters,
              (std::vector<std::string>{"(specified)", "lview31 (*.GIF)", "lview31 (*.JPG)"}));
    const std::string path = Downloads() + "/holiday.GIF";
    EXPECT_TRUE(ReadFile(path) == bytes) << path;
    // Although the user named the file, it was fetched for viewing and is still deleted at exit,
    // unlike a file chosen in the prompt for a long text.
    EXPECT_TRUE(IsTemporaryFile(path));
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{path}}));
}

TEST_F(BinaryRetrieval, AFilterExtensionThatNamesTheUsersFileAsksBeforeReplacingIt) {
    UseAssociation("GIF", 'I', "lview31.exe");
    UseAssociation("JPG", 'I', "lview31.exe");
    // The typed name holiday.png is free; only the GIF filter turns it into this existing file.
    // The question must therefore be asked about the final name and not the typed one.
    const std::string mine = Downloads() + "/holiday.GIF";
    WriteFile(mine, "my picture");
    ScriptedServer server(Script().awaitClientClose());
    std::string question;
    OpenWhile(Item('I', "Photo", server.port()), SaveMode::View, [&](win::automation::Driver& d) {
        ASSERT_TRUE(WaitForSaveDialog(d));
        d.run([] {
            win::HWND dialog = win::automation::FindVisibleDialogById(win::FILEOPENORD);
            win::SendDlgItemMessage(dialog, win::cmb1, win::CB_SETCURSEL, 1, 0);
        });
        SaveAs(d, Downloads() + "/holiday.png");
        // After Enter the target window is the question about replacing the file, and its caption
        // is read before "n" closes it.
        question = d.query([] {
                        return win::automation::WindowText(win::automation::TargetWindow());
                    }).value_or("");
        d.type("n");
    });
    EXPECT_EQ(question, "Save File As...");
    // Refusing to replace the file ends as a cancelled dialog does: no request is sent and the
    // user's file keeps its contents.
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusIdleBanner,
                                             kStatusCanceled}));
    EXPECT_TRUE(ReadFile(mine) == "my picture");
    EXPECT_FALSE(IsTemporaryFile(mine));
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(server.received()[0], "");
}

// Which path each document type takes: text shows no count while viewing,
// binary shows one for every block.
TEST_F(DocumentTest, EachDocumentTypeTakesItsPath) {
    // This fixture has no associations, so no program starts and the completion note is the last
    // one for each type. The text types must also report all 1,200 bytes, dots at line starts
    // included.
    const std::string bytes = BinaryBytes(1'200);
    // The same script answers each connection in turn, so one server is enough for all the types.
    ScriptedServer server(Script().readRequest().send(bytes));
    for (char type : std::string("046Mh")) {
        Open(Item(type, "doc", server.port()));
        EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                              {kStatusConnecting, 0},
                                                              {kStatusReceiving, 0},
                                                              {kStatusReceiveComplete, 1'200}}))
            << type;
    }
    for (char type : std::string("59;Igs")) {
        Open(Item(type, "doc", server.port()));
        const std::vector<long> counts = RunningCounts(windows_.statuses);
        // Without this check, back() on an empty vector would be undefined for a type that took
        // the text path.
        ASSERT_FALSE(counts.empty()) << type;
        EXPECT_EQ(counts.back(), 1'200) << type;
        EXPECT_EQ(windows_.statuses.back(), (StatusNote{kStatusReceiveComplete, 1'200})) << type;
    }
}

TEST_F(TextRetrieval, ExactlyThirtyThousandBytesAreStillViewedWithoutPrompt) {
    // The limit itself still counts as short: 30,000 bytes give no running count and no dialog,
    // and one more launch than the first would mean that the text was split.
    const std::string text = Text(30'000);
    ScriptedServer server(Script().readRequest().send(text));
    // The script only waits. If a Save dialog did appear, OpenWhile would cancel it, and the test
    // would fail on its notes instead of hanging.
    OpenWhile(Item('0', "Edge", server.port()), SaveMode::View,
              [](win::automation::Driver& d) { d.waitIdle(); });
    EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                          {kStatusConnecting, 0},
                                                          {kStatusReceiving, 0},
                                                          {kStatusReceiveComplete, 30'000},
                                                          {kStatusIdleBanner, 0}}));
    EXPECT_EQ(WaitForLaunches(1).size(), 1u);
}

TEST_F(TextRetrieval, CancelFromTheMainWindowKeepsWhatArrivedAndOpensIt) {
    // The server sends 14 bytes and then stays silent with the connection open, so the retrieval
    // would wait on if nothing cancelled it.
    ScriptedServer server(Script().readRequest().send("The first part").stall());
    int receives = 0;
    windows_.onBusyCursor = [&](int code) {
        // Before the second receive, which waits: the hook delivers the click.
        if (code == kBusyCursorNextFrame && ++receives == 2)
            windows_.postToMain();
    };
    // Runs when the main window handles the posted message, which happens while the retrieval is
    // waiting for data, so the cancel reaches it from inside its own wait.
    windows_.onPosted = [] { CancelTransfer(); };
    Open(Item('0', "slow.txt", server.port()));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusCanceled}))
        << "the cancel's text stays up";
    const std::string path = Downloads() + "/slow.TXT";
    EXPECT_TRUE(ReadFile(path) == "The first part");
    // Unlike a reset, a cancel by the user still opens the part that arrived.
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{path}}));
}

}  // namespace
