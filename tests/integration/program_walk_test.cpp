// The whole program walked through as a user would, with the automation
// driver, on gophernicus and on pygopherd serving the same burrow: connect
// from the command line, open directories, go back with Ctrl+B and the back
// button, jump through Recent, scroll a 10,000-entry menu to its end, view
// texts with a recording program, save binaries with Save As, and keep a
// bookmark across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/base/host.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/integration/servers/pygopherd_server.h"
#include "tests/integration/servers/real_server.h"
#include "tests/integration/servers/served_tree.h"
#include "tests/support/recording_relay.h"
#include "views/alternate_views_dialog.h"
#include "views/attribute_info_dialog.h"
#include "views/view_state.h"

// The program's entry point, linked into this test and called in the same process. That is why the
// tests can read its state, such as Engine, Shell and View, directly.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previousInstance, win::LPSTR commandLine,
            int showCommand);

namespace servers {
namespace {

namespace fs = std::filesystem;
using e2e::Driver;
using e2e::MainCaption;
using e2e::Press;
using e2e::ShownStatusId;
using e2e::WaitForCaption;
using e2e::WaitForStatus;

// Upper limit for one wait on a page, a dialog or a viewer, in milliseconds.
constexpr int kWaitMs = 20'000;

// Stands in for the desktop's opener: keeps a copy of the file it was given
// (the program deletes viewed files at exit) and the name it had.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/launches/$$\"\n"
    "cp \"$1\" \"$out.copy\"\n"
    "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
    "mv \"$out.tmp\" \"$out\"\n";

// A copy of the parts of a menu item the tests compare, so they can go on using it after the
// program has moved to another page.
struct Entry {
    char type;
    std::string display;
};

// Follows the list in page order, so an index into the result is also the entry's row, as select
// uses it. It reads the program's own list and is therefore run through Driver::query.
std::vector<Entry> CurrentEntries() {
    std::vector<Entry> entries;
    for (const GopherItem* item = Engine.CurrentItems; item; item = item->next)
        entries.push_back({item->type, std::string(item->display().view())});
    return entries;
}

// The index of the first entry whose display string begins with prefix, or -1.
int IndexOf(const std::vector<Entry>& entries, const std::string& prefix) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // rfind from position 0 can match only at the start. If several entries share the prefix,
        // the first on the page wins.
        if (entries[i].display.rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool CaptionStartsWith(const std::string& prefix) {
    return MainCaption().rfind(prefix, 0) == 0;
}

// Each test runs against the server kind given as its parameter. The test body is a script that
// drives the program while the program itself runs, and it ends by asking the program to close.
class ProgramWalk : public e2e::ProgramTest, public testing::WithParamInterface<ServerKind> {
  protected:
    // With true the served tree also holds the large archive, which the ordinary walks do without.
    explicit ProgramWalk(bool withArchive = false) : tree_(withArchive) {}

    void SetUp() override {
        e2e::ProgramTest::SetUp();
        ASSERT_TRUE(tree_.ready());
        // startServer is virtual so that a derived fixture can set up its server differently. It
        // is called here and not in the constructor, where the derived version could not be
        // reached yet.
        server_ = startServer();
        ASSERT_TRUE(server_->running()) << server_->error();
        const fs::path recorder = fs::path(scratch_.path()) / "record";
        ScratchDirectory::Write(recorder.string(), kRecorder);
        // The file is written as plain text and needs the execute permission before it can be
        // started as the opener.
        fs::permissions(recorder, fs::perms::owner_all);
        // The recorder writes into this directory but does not create it.
        fs::create_directories(launches());
        // The program runs inside the test process, so it sees this variable directly. TearDown
        // removes it again, so that it does not reach later tests.
        setenv("TUNNELIX_OPEN_COMMAND", recorder.c_str(), 1);
    }
    void TearDown() override { unsetenv("TUNNELIX_OPEN_COMMAND"); }

    virtual std::unique_ptr<RealServer> startServer() {
        return StartServer(GetParam(), tree_.root());
    }

    bool gophernicus() const { return GetParam() == ServerKind::Gophernicus; }
    std::string commandLine() const {
        // The port is the server's own, also where the menus name a relay in front of it.
        return "-NBurrow -H127.0.0.1 -P" + std::to_string(server_->port());
    }
    fs::path launches() const { return fs::path(scratch_.path()) / "launches"; }
    fs::path downloads() const { return fs::path(scratch_.path()) / "downloads"; }

    // Clicks the entry whose display begins with prefix; false when it is
    // not on the page or not visible.
    bool select(Driver& d, const std::string& prefix) {
        const int index = IndexOf(*d.query(CurrentEntries), prefix);
        if (index < 0)
            return false;
        const win::POINT point = *d.query([index] { return ListRowPoint(index); });
        d.click(point.x, point.y);
        // Reads the selection back. A click that did not hit the row, because it lies outside the
        // visible part of the list, gives false here instead of letting the next key act on
        // another entry.
        return d.query(e2e::SelectedDisplay)->rfind(prefix, 0) == 0;
    }

    // Selects and opens an entry with Enter; waits for a page whose caption
    // begins with caption.
    bool openDirectory(Driver& d, const std::string& prefix, const std::string& caption) {
        if (!select(d, prefix))
            return false;
        Press(d, "Enter");
        // The caption must differ from the one of the page being left; otherwise the wait would
        // end at once on the old page.
        return d.waitUntil([&] { return CaptionStartsWith(caption); }, kWaitMs);
    }

    // The copies the recording program kept of the files it was given, in
    // the order it was started, once there are at least `count`.
    std::vector<std::string> viewedFiles(Driver& d, std::size_t count) {
        // When the time runs out, the files found so far are returned, possibly fewer than count,
        // so callers check the number before they use an index.
        std::vector<fs::path> starts;
        for (int waited = 0; waited < kWaitMs; waited += 50) {
            starts.clear();
            for (const auto& entry : fs::directory_iterator(launches())) {
                // The recorder writes its files with the endings .copy and .tmp first and renames
                // the .tmp to the bare process number last. A name without an extension therefore
                // means that the copy beside it is complete.
                if (entry.path().extension().empty())
                    starts.push_back(entry.path());
            }
            if (starts.size() >= count)
                break;
            d.sleep(50);
        }
        // The names are process numbers, which say nothing certain about the order of the starts,
        // so the time of writing decides. Renaming a file does not change that time.
        std::sort(starts.begin(), starts.end(), [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b);
        });
        std::vector<std::string> copies;
        for (const fs::path& start : starts)
            copies.push_back(ScratchDirectory::Read(start.string() + ".copy"));
        return copies;
    }

    std::string firstViewedFile(Driver& d) {
        const std::vector<std::string> copies = viewedFiles(d, 1);
        // A text of its own instead of an empty string, so that a failed comparison tells a viewer
        // that never started from an empty file.
        return copies.empty() ? "<nothing was viewed>" : copies.front();
    }

    // Answers the Save dialog with that caption with path.
    void answerSaveDialog(Driver& d, const char* caption, const fs::path& path) {
        // ASSERT returns from this helper only: the failure is recorded, no keys go to a dialog
        // that is not there, and the caller carries on with its next step.
        ASSERT_TRUE(d.waitUntil(
            [caption] { return win::automation::FindVisibleWindowByCaption(caption) != nullptr; },
            kWaitMs))
            << caption;
        // Selects the name already in the field, so that typing replaces it.
        Press(d, "Ctrl+A");
        d.type(path.string());
        Press(d, "Enter");
    }

    // Save As on the selected entry, answered with path.
    void saveSelectedAs(Driver& d, const fs::path& path) {
        // On a directory the same key adds a bookmark, so the selected entry must be a file.
        Press(d, "Ctrl+Enter");
        answerSaveDialog(d, "Save File As...", path);
    }

    // What the server sends for a text file: gophernicus ends its lines with
    // CR LF, pygopherd sends the file as it lies.
    std::string servedText(const std::string& text) const {
        if (!gophernicus())
            return text;
        std::string crlf;
        // Expects plain LF in the source text: "a\nb\n" with its 4 bytes becomes "a\r\nb\r\n" with
        // 6.
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    }

    // The program started again in the same home, as after a restart: the
    // process-wide state goes back to that of a fresh process.
    void runAgain(const std::string& commandLine, Driver::ScriptBody script) {
        // Calls the base version and not this fixture's own, so that the program's state is reset
        // while the server, its port and the recorder stay as they are.
        e2e::ProgramTest::SetUp();
        Driver driver(host_);
        // The host has to be in place before WinMain opens its windows, and it is taken out again
        // only after the driver has finished.
        win::host::SetBackend(&host_);
        driver.start(std::move(script));
        // WinMain takes a pointer to text it may change, so it gets a copy of its own.
        std::string text = commandLine;
        // Returns only when the program ends, while the script started above drives it. A script
        // must therefore close the program.
        WinMain(e2e::ProgramInstance(), nullptr, text.data(), win::SW_SHOWNORMAL);
        driver.finish();
        EXPECT_TRUE(driver.scriptDone());
        win::host::SetBackend(nullptr);
    }

    // Declared before the server, and so destroyed after it: the files stay in place until the
    // server that reads them has stopped.
    ServedTree tree_;
    std::unique_ptr<RealServer> server_;
};

TEST_P(ProgramWalk, ConnectsFromTheCommandLineAndListsTheWelcomeMenu) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        const std::vector<Entry> entries = *d.query(CurrentEntries);
        ASSERT_GE(entries.size(), 5u);
        const int welcome = IndexOf(entries, "Welcome to the Tunnelix integration burrow.");
        ASSERT_GE(welcome, 0);
        // Type i marks an info line, which is shown as text and leads nowhere.
        EXPECT_EQ(entries[welcome].type, 'i');
        // IndexOf accepts an entry that merely begins with the name; the comparison of the whole
        // display string then rules out anything a server might have added.
        for (const auto& [type, display] :
             {std::pair{'1', "Documents"}, {'1', "Big menu"}, {'7', "Search the burrow"}}) {
            const int at = IndexOf(entries, display);
            ASSERT_GE(at, 0) << display;
            EXPECT_EQ(entries[at].type, type) << display;
            EXPECT_EQ(entries[at].display, display) << "a gophermap's names are kept as written";
        }
        EXPECT_EQ(d.query(ShownStatusId), kStatusIdleBanner);
        d.requestClose();
    });
}

// gophernicus points its info lines at null.host port 1 and pygopherd at
// "(NULL)" port 0: opening one must not try either.
TEST_P(ProgramWalk, OpeningAnInfoLineFetchesNothing) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        // The list and the page counter are read in one query, so they belong to the same moment.
        // A page fetched by the Enter below would show in this pair.
        const auto before =
            *d.query([] { return std::pair(Engine.CurrentItems, Engine.PageCounter); });
        ASSERT_TRUE(select(d, "Welcome to the Tunnelix"));
        Press(d, "Enter");
        EXPECT_EQ(d.query(ShownStatusId), kStatusNoData) << "no data";
        EXPECT_EQ(d.query([] { return std::pair(Engine.CurrentItems, Engine.PageCounter); }),
                  before);
        EXPECT_EQ(d.query(MainCaption), "Burrow");
        d.requestClose();
    });
}

TEST_P(ProgramWalk, OpensNestedDirectoriesAndComesBackByEveryRoute) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        // pygopherd marks its entries Gopher+: the directory is asked for
        // with TAB '+' and answers with a "+-2" header before the menu.
        ASSERT_TRUE(select(d, "Documents"));
        // The flag is checked twice: here on the menu entry before it is opened, and below on the
        // page that came from it.
        EXPECT_EQ(d.query([] { return static_cast<int>(View.CurrentItem->gopherPlus); }),
                  gophernicus() ? 0 : 1);
        ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
        EXPECT_EQ(d.query([] { return static_cast<int>(Engine.CurrentPage->gopherPlus); }),
                  gophernicus() ? 0 : 1);
        EXPECT_GE(IndexOf(*d.query(CurrentEntries), "readme"), 0) << "the menu after the header";
        // Goes one level down at a time, Burrow, Documents, nested, deeper, which makes the four
        // pages that Recent must list at the end.
        ASSERT_TRUE(openDirectory(d, "nested", "nested"));
        ASSERT_TRUE(openDirectory(d, "deeper", "deeper"));
        EXPECT_GE(IndexOf(*d.query(CurrentEntries), "leaf"), 0);

        Press(d, "Ctrl+B");
        ASSERT_TRUE(d.waitUntil([] { return CaptionStartsWith("nested"); }, kWaitMs));
        EXPECT_EQ(d.query(e2e::SelectedDisplay)->rfind("deeper", 0), 0u)
            << "going back selects the entry that was opened";

        // The second way back, from nested to Documents, this time with the mouse.
        const win::POINT back = *d.query(e2e::BackButtonPoint);
        d.click(back.x, back.y);
        ASSERT_TRUE(WaitForCaption(d, "Documents", kWaitMs));

        // Recent, past Previous Site, to the first page, and Enter.
        Press(d, "Alt+R");
        Press(d, "Down");
        Press(d, "Enter");
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        // Going back must not drop pages: all four are still listed in the order they were opened,
        // and only the page now shown carries the mark.
        const std::vector<e2e::RecentEntry> recent = *d.query(e2e::RecentPageEntries);
        ASSERT_EQ(recent.size(), 4u);
        EXPECT_EQ(recent[0], (e2e::RecentEntry{"Burrow", true}));
        EXPECT_EQ(recent[1], (e2e::RecentEntry{"Documents", false}));
        EXPECT_EQ(recent[2].text.rfind("nested", 0), 0u);
        EXPECT_EQ(recent[3].text.rfind("deeper", 0), 0u);
        // The first page has nothing before it to go back to.
        EXPECT_EQ(d.query([] { return Shell.BackAvailable; }), 0);
        d.requestClose();
    });
}

TEST_P(ProgramWalk, TheTenThousandEntryMenuScrollsToItsEnd) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(openDirectory(d, "Big menu", "Big menu"));
        const std::vector<Entry> entries = *d.query(CurrentEntries);
        // The last entry is looked up first because servers may put lines of their own around the
        // menu, so its row is not fixed. Without such lines in front, the last of 10,000 entries
        // is at index 9,999.
        const int last = IndexOf(entries, ServedTree::BigMenuEntry(kBigMenuEntries));
        ASSERT_GE(last, kBigMenuEntries - 1) << "the whole menu arrived";
        // The first and the last entry must lie exactly kBigMenuEntries - 1 rows apart, so a block
        // of the menu lost or received twice on the way would show.
        EXPECT_EQ(IndexOf(entries, ServedTree::BigMenuEntry(1)), last - (kBigMenuEntries - 1));

        // End goes to the last entry: on gophernicus that is its footer.
        Press(d, "Down");
        Press(d, "End");
        // SelectedRow counts from the top of the visible part, so the scroll position is added to
        // get the index in the whole list: position 9,980 and row 19 make entry 9,999.
        const int end = *d.query(
            [] { return win::GetScrollPos(Shell.MainWindow, win::SB_VERT) + View.SelectedRow; });
        EXPECT_EQ(end, static_cast<int>(entries.size()) - 1);
        EXPECT_EQ(*d.query(e2e::SelectedDisplay), entries.back().display);
        // One Up for each row from the end of the list to the last menu entry, that one included,
        // which lands on the entry before it. With a single footer line there are two steps: from
        // last + 1 to last - 1.
        for (int i = last; i < static_cast<int>(entries.size()); ++i)
            Press(d, "Up");
        EXPECT_EQ(*d.query(e2e::SelectedDisplay), ServedTree::BigMenuEntry(kBigMenuEntries - 1));
        d.requestClose();
    });
}

// display only points at its text, which must outlive the loop that uses it; a literal and
// kUtf8Name both do.
struct ViewedText {
    const char* display;
    std::string text;
};

TEST_P(ProgramWalk, ViewsTextsWithTheAssociatedProgramIncludingAUtf8Name) {
    for (const ViewedText& viewed :
         {ViewedText{"readme", kReadmeText}, ViewedText{kUtf8Name.c_str(), kUtf8Text}}) {
        SCOPED_TRACE(viewed.display);
        // Empties the recorder's directory before each text. Otherwise firstViewedFile would find
        // the copy of the previous one and return at once.
        fs::remove_all(launches());
        fs::create_directories(launches());
        // Used for both texts, so that each is opened by a program in its starting state while the
        // server keeps running.
        runAgain(commandLine(), [&](Driver& d) {
            ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
            ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
            ASSERT_TRUE(select(d, viewed.display));
            Press(d, "Enter");
            // The recorder's copy is compared, so this holds for the bytes the viewer was given,
            // with the line ends this server sends.
            EXPECT_EQ(firstViewedFile(d), servedText(viewed.text));
            EXPECT_TRUE(WaitForStatus(d, kStatusIdleBanner, kWaitMs));
            d.requestClose();
        });
    }
}

TEST_P(ProgramWalk, ALongTextIsViewedInPartThenKeptWholeWhereTheUserSays) {
    const fs::path kept = downloads() / "long kept.txt";
    // The text as it comes over the wire, since both the viewed parts and the saved file are
    // compared with what the server sent.
    const std::string served = servedText(ServedTree::LongText());
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
        ASSERT_TRUE(select(d, "long"));
        Press(d, "Enter");
        // Opening the entry is enough to bring up this dialog; unlike in the tests that save a
        // file, no save key is pressed.
        answerSaveDialog(d, "Save As", kept);
        EXPECT_TRUE(WaitForStatus(d, kStatusIdleBanner, kWaitMs));
        // Two starts are awaited, and viewedFiles puts them in order of time, so index 0 is the
        // part shown first and index 1 the complete text.
        const std::vector<std::string> viewed = viewedFiles(d, 2);
        ASSERT_EQ(viewed.size(), 2u);
        EXPECT_GT(viewed[0].size(), 30'000u) << "the first part, once past 30,000 bytes";
        EXPECT_LT(viewed[0].size(), served.size());
        EXPECT_EQ(served.rfind(viewed[0], 0), 0u) << "the first part is the text's beginning";
        EXPECT_EQ(viewed[1], served) << "then the whole text";
        d.requestClose();
    });
    // Read after the program has ended, so nothing can still be waiting to be written.
    EXPECT_EQ(ScratchDirectory::Read(kept.string()), served);
}

TEST_P(ProgramWalk, SavesABinaryWithSaveAsByteForByte) {
    const fs::path saved = downloads() / "kept picture.bin";
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
        ASSERT_TRUE(select(d, "picture"));
        // Type 9 is Gopher's type for binary files, whose bytes must arrive unchanged on either
        // server.
        EXPECT_EQ(d.query([] { return View.CurrentItem->type; }), '9');
        saveSelectedAs(d, saved);
        EXPECT_TRUE(WaitForStatus(d, kStatusReceiveComplete, kWaitMs)) << "Data receive complete";
        // Once the transfer is complete the status value is the number of bytes received, which
        // must be the picture's full size.
        EXPECT_EQ(d.query([] { return View.StatusValue; }), ServedTree::PictureBytes().size());
        d.requestClose();
    });
    EXPECT_TRUE(SameFileBytes(saved, tree_ / "documents/picture.bin"));
}

TEST_P(ProgramWalk, ABookmarkedDirectoryReopensAfterARestart) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(select(d, "Documents"));
        // On a directory this key adds a bookmark, where on a file it opens the Save dialog.
        Press(d, "Ctrl+Enter");
        EXPECT_TRUE(d.waitUntil([] { return Shell.BookmarkCount == 1; }, kWaitMs));
        d.requestClose();
    });

    // The state in memory starts afresh here, so the bookmark found below can only come from what
    // the first run stored in the home directory.
    runAgain(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        // Joins the fields into one string, so that one comparison covers type, name, selector,
        // host and port. The list begins with a head record, and the first bookmark is the one
        // after it. A port such as 40000 appears as 40000 - 65536 = -25536.
        const auto bookmark = *d.query([] {
            const GopherItem* first = Shell.BookmarkList ? Shell.BookmarkList->next : nullptr;
            return first ? std::string(1, first->type) + std::string(first->display().view()) +
                               "|" + std::string(first->selector().view()) + "|" +
                               std::string(first->host().view()) + "|" + std::to_string(first->port)
                         : std::string();
        });
        // The record keeps the wire's 16 bits: ports above 32767 read back negative.
        EXPECT_EQ(bookmark, "1Documents|/documents|127.0.0.1|" +
                                std::to_string(static_cast<std::int16_t>(server_->port())));
        EXPECT_EQ(d.query([] { return Shell.BookmarkCount; }), 1);

        // Bookmarks, past Add and List..., to the bookmark, and Enter.
        Press(d, "Alt+B");
        Press(d, "Down");
        Press(d, "Down");
        Press(d, "Enter");
        EXPECT_TRUE(WaitForCaption(d, "Documents", kWaitMs));
        EXPECT_GE(IndexOf(*d.query(CurrentEntries), "readme"), 0);
        // The page opened from a bookmark hangs below the first page, just as if it had been
        // opened from its menu.
        EXPECT_EQ(d.query([] { return Engine.CurrentPage->parent == Engine.FirstPage; }), true);
        d.requestClose();
    });
}

// The 50 MB archive, written once per run: on pygopherd, since the engine's
// own integration test already takes 100 MB from gophernicus.
class ArchiveWalk : public ProgramWalk {
  protected:
    ArchiveWalk() : ProgramWalk(true) {}
};

TEST_P(ArchiveWalk, SavesTheFiftyMegabyteArchiveWithSaveAsByteForByte) {
    const fs::path saved = downloads() / "archive copy.bin";
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(select(d, "Archive (50 MB)"));
        saveSelectedAs(d, saved);
        // Has a limit of its own, two minutes instead of the usual 20 seconds, because the whole
        // archive must pass before this status appears.
        EXPECT_TRUE(WaitForStatus(d, kStatusReceiveComplete, 120'000)) << "Data receive complete";
        EXPECT_EQ(d.query([] { return View.StatusValue; }), kArchiveBytes);
        d.requestClose();
    });
    EXPECT_TRUE(SameFileBytes(saved, tree_ / "archive.bin"));
}

// ---- Gopher+ -----------------------------------------------------------------

bool DialogGone(Driver& d, int templateId) {
    // Also true when the dialog was never opened, so the tests call it only after WaitForDialog
    // has found the dialog.
    return d.waitUntil(
        [templateId] { return win::automation::FindVisibleDialogById(templateId) == nullptr; },
        kWaitMs);
}

std::vector<std::string> ViewEntries(Driver& d, win::HWND dialog) {
    // ListItems returns an optional inside the one from query. Without a list to read the result
    // is empty, and the caller's check of the size fails.
    return d
        .query([=] {
            return win::automation::ListItems(
                win::automation::FindControl(dialog, kAlternateViewsList));
        })
        ->value_or(std::vector<std::string>{});
}

// pygopherd answers attribute requests with real blocks: the item's menu
// line, its administrator and date, its views with their sizes, and the
// abstract kept beside the file. Its menus name a relay in front of it, so
// the test sees the request lines the program sends.
class GopherPlusWalk : public ProgramWalk {
  protected:
    // The order is forced by the two ports. The server writes the relay's port into its menus and
    // so must know it when it starts, while the relay can be pointed at the server only once that
    // has a port. The first page is fetched from the server directly; requests made from its menu
    // entries pass through the relay.
    std::unique_ptr<RealServer> startServer() override {
        auto server = std::make_unique<PygopherdServer>(tree_.root(), relay_.port());
        relay_.forwardTo(server->port());
        return server;
    }

    std::string lastRequest() const {
        const std::vector<std::string> requests = relay_.received();
        // A readable text in place of a missing request, so that a failed comparison explains
        // itself.
        return requests.empty() ? "<no request>" : requests.back();
    }

    // Opens Documents and double clicks the marker of its readme with button.
    void doubleClickReadmeMarker(Driver& d, win::host::MouseButton button) {
        const int index = IndexOf(*d.query(CurrentEntries), "readme");
        ASSERT_GE(index, 0);
        const win::POINT point = *d.query([index] { return e2e::MarkerPoint(index); });
        d.doubleClick(point.x, point.y, button);
    }

    // Shared by both ways of opening the dialog, which must show the same content. Dates and sizes
    // can vary between runs, so those fields are compared only up to the point where the variable
    // part begins.
    void expectReadmeAttributes(Driver& d, win::HWND dialog) {
        const std::string info = e2e::ControlText(d, dialog, kAttributeInfoField);
        EXPECT_EQ(info.rfind("0readme", 0), 0u) << info;
        // The fields of the menu line are shown with # between them. The port must be the relay's,
        // because that is the one the server's menus name.
        EXPECT_NE(
            info.find("#/documents/readme.txt#127.0.0.1#" + std::to_string(relay_.port()) + "#+"),
            std::string::npos)
            << info;
        const std::string admin = e2e::ControlText(d, dialog, kAttributeAdminField);
        EXPECT_EQ(admin.rfind("Admin: Burrow Keeper <keeper@127.0.0.1>\r\nMod-Date: ", 0), 0u)
            << admin;
        const std::string views = e2e::ControlText(d, dialog, kAttributeViewsField);
        EXPECT_EQ(views.rfind("text/plain: <", 0), 0u) << views;
        EXPECT_EQ(e2e::ControlText(d, dialog, kAttributeAbstractField),
                  "What this burrow is for.\r\n");
    }

    testsupport::RecordingRelay relay_;
};

TEST_P(GopherPlusWalk, TheMarkerAndTheFileMenuShowTheServersAttributes) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
        doubleClickReadmeMarker(d, win::host::MouseButton::Left);
        win::HWND dialog = e2e::WaitForDialog(d, kAttributeInfoDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.query([=] { return win::automation::WindowText(dialog); }), "readme");
        // A tab and an exclamation mark after the selector are the Gopher+ request for an item's
        // attributes.
        EXPECT_EQ(lastRequest(), "/documents/readme.txt\t!\r\n");
        expectReadmeAttributes(d, dialog);
        Press(d, "Enter");
        ASSERT_TRUE(DialogGone(d, kAttributeInfoDialog));

        // The second way to the same dialog. It is closed with Esc this time and with Enter above,
        // so both keys are covered.
        e2e::ClickMenuEntry(d, "Alt+F", kFileMenu, kAttributeInfoEntry);
        dialog = e2e::WaitForDialog(d, kAttributeInfoDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr) << "File > Attribute Info";
        expectReadmeAttributes(d, dialog);
        Press(d, "Esc");
        ASSERT_TRUE(DialogGone(d, kAttributeInfoDialog));
        d.requestClose();
    });
}

TEST_P(GopherPlusWalk, RetreiveViewFetchesTheTextViewAndOnlyItDownloadsAnything) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(openDirectory(d, "Documents", "Documents"));
        // The right button on the marker opens the list of views, where the left one opens the
        // attributes.
        doubleClickReadmeMarker(d, win::host::MouseButton::Right);
        win::HWND dialog = e2e::WaitForDialog(d, kAlternateViewsDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr);
        const std::vector<std::string> views = ViewEntries(d, dialog);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].rfind("text/plain: <", 0), 0u) << views[0];
        Press(d, "Esc");
        ASSERT_TRUE(DialogGone(d, kAlternateViewsDialog));

        e2e::ClickMenuEntry(d, "Alt+F", kFileMenu, kAlternateViewsEntry);
        dialog = e2e::WaitForDialog(d, kAlternateViewsDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr) << "File > Alternate Views";
        // Counted once the dialog is open, so that requests made to fill it are not taken for a
        // download.
        const int connections = relay_.connectionCount();
        Press(d, "Enter");
        ASSERT_TRUE(DialogGone(d, kAlternateViewsDialog));
        // There is no event to wait for when nothing should happen, so a download started by
        // mistake gets 300 ms to show itself.
        d.sleep(300);
        EXPECT_TRUE(fs::is_empty(launches())) << "OK and Cancel download nothing";
        EXPECT_EQ(relay_.connectionCount(), connections);

        e2e::ClickMenuEntry(d, "Alt+F", kFileMenu, kAlternateViewsEntry);
        dialog = e2e::WaitForDialog(d, kAlternateViewsDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr);
        // The part of the list entry before the colon: "text/plain: <...>" gives "text/plain".
        const std::string viewName = views[0].substr(0, views[0].find(':'));
        e2e::ClickControl(d, dialog, kRetrieveViewButton);
        EXPECT_EQ(firstViewedFile(d), kReadmeText) << "the view's reply header is not kept";
        // A plus sign and the view's name after the tab ask for that view of the item. The request
        // is read only after the viewed file has arrived, when it must have been sent.
        EXPECT_EQ(lastRequest(), "/documents/readme.txt\t+" + viewName + "\r\n");
        EXPECT_EQ(viewName, "text/plain");
        d.requestClose();
    });
}

// gophernicus answers TAB '!' with the 50 MB file itself: the program reads
// no further than the first block, says so, and the dialog opens empty.
class PlainServerArchive : public ArchiveWalk {};

TEST_P(PlainServerArchive, AttributeInfoOnALargeFileSaysItIsNoGopherPlusItem) {
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        ASSERT_TRUE(select(d, "Archive (50 MB)"));
        e2e::ClickMenuEntry(d, "Alt+F", kFileMenu, kAttributeInfoEntry);
        win::HWND dialog = e2e::WaitForDialog(d, kAttributeInfoDialog, kWaitMs);
        ASSERT_NE(dialog, nullptr);
        // The reply is not an attribute block, so the user is told so in the status line, and the
        // four fields checked below stay empty.
        EXPECT_EQ(d.query(e2e::StatusLine), "Item is not a Gopher+ type");
        for (const int field : {kAttributeInfoField, kAttributeAdminField, kAttributeViewsField,
                                kAttributeAbstractField})
            EXPECT_EQ(e2e::ControlText(d, dialog, field), "") << field;
        Press(d, "Enter");
        EXPECT_TRUE(DialogGone(d, kAttributeInfoDialog));
        d.requestClose();
    });
}

// Only the tests written for GopherPlusWalk itself run here: a fixture derived from another one
// does not take over that one's TEST_P tests.
INSTANTIATE_TEST_SUITE_P(Pygopherd, GopherPlusWalk, testing::Values(ServerKind::Pygopherd),
                         [](const auto& info) { return ServerName(info.param); });

// An instantiation applies to all tests of the suite it names. The separate class lets this test
// run on gophernicus while the other archive test runs on pygopherd.
INSTANTIATE_TEST_SUITE_P(Gophernicus, PlainServerArchive, testing::Values(ServerKind::Gophernicus),
                         [](const auto& info) { return ServerName(info.param); });

INSTANTIATE_TEST_SUITE_P(Pygopherd, ArchiveWalk, testing::Values(ServerKind::Pygopherd),
                         [](const auto& info) { return ServerName(info.param); });

// Each ProgramWalk test runs twice, once per server. The function at the end puts the server's
// name into the test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(BothServers, ProgramWalk,
                         testing::Values(ServerKind::Gophernicus, ServerKind::Pygopherd),
                         [](const auto& info) { return ServerName(info.param); });

}  // namespace
}  // namespace servers
