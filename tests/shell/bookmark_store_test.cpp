// The bookmark file and AddBookmark.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/kernel/file_replace.h"
#include "tests/shell/settings_fixture.h"

namespace {

GopherItem Item(char type, const char* display, const std::string& selector, const char* host,
                int port) {
    GopherItem item;
    item.type = type;
    item.setStrings(display, selector, host);
    // The field has 16 bits with a sign, so a port above 32767 is held as a negative number: 58197
    // becomes 58197 - 65536 = -7339.
    item.port = static_cast<std::int16_t>(port);
    return item;
}

// The list starts with a head node that is not a bookmark, so position 0 is the node after it. A
// position past the end gives null, so a test has to be sure of the count before it uses the
// result.
GopherItem* Bookmark(int position) {
    GopherItem* node = Shell.BookmarkList->next;
    for (int i = 0; i < position && node; ++i)
        node = node->next;
    return node;
}

TEST_F(SettingsTest, WithoutABookmarkFileTheFirstAddCreatesIt) {
    LoadBookmarks();
    EXPECT_EQ(Shell.BookmarkCount, 0);
    // Even an empty list has its head node, marked by index -1.
    EXPECT_EQ(Shell.BookmarkList->index, -1);
    // The result 1 means that the bookmark was also saved, and the file is there straight after
    // the call. Numbering starts at 0, so the highest number is one less than Total.
    EXPECT_EQ(AddBookmark(Item('1', "Floodgap", "/", "gopher.floodgap.com", 70)), 1);
    EXPECT_EQ(bookmarksOnDisk(),
              "[BookMarks]\nTotal=1\nBookmark0=Floodgap\nType0=1\nSelector0=/\n"
              "Address0=gopher.floodgap.com\nPort0=70\n");
}

TEST_F(SettingsTest, TwoAddsNumberTheBookmarksAndLinkThemBothWays) {
    writeBookmarks("[BookMarks]\nTotal=2\nBookmark0=A\nType0=1\nBookmark1=B\nType1=0\n");
    LoadBookmarks();
    GopherItem plus = Item('7', "Search", "/v2/vs", "example.org", 7070);
    // Set here only to show that it is dropped: the stored copy has 0 below, and the file has no
    // key for it.
    plus.gopherPlus = 1;
    AddBookmark(plus);
    // Looked at after each add, because every add must save by itself and not wait for the program
    // to end.
    EXPECT_NE(bookmarksOnDisk().find("Total=3\n"), std::string::npos);
    AddBookmark(Item('0', "Read me", "/readme", "example.org", 70));
    EXPECT_NE(bookmarksOnDisk().find("Total=4\n"), std::string::npos);
    EXPECT_EQ(Shell.BookmarkCount, 4);
    EXPECT_EQ(Bookmark(2)->index, 2);
    EXPECT_EQ(Bookmark(3)->index, 3);
    EXPECT_EQ(Bookmark(2)->gopherPlus, 0);
    EXPECT_EQ(Bookmark(2)->port, 7070);
    EXPECT_EQ(Bookmark(2)->selector(), "/v2/vs");
    // The first bookmark points back to the head node, not to null, so a node can be unlinked
    // without a special case for the first.
    EXPECT_EQ(Bookmark(0)->previous, Shell.BookmarkList);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Bookmark(i)->previous, Bookmark(i - 1));
    EXPECT_EQ(Bookmark(3)->next, nullptr);

    // Clears what is in memory, so the checks after it rest on the file alone.
    restart();
    LoadBookmarks();
    EXPECT_EQ(Shell.BookmarkCount, 4);
    EXPECT_EQ(Bookmark(3)->display(), "Read me");
    EXPECT_EQ(Bookmark(2)->type, '7');
}

TEST_F(SettingsTest, LongSelectorsAndHostsComeBackAsTheyWereWritten) {
    // 300 characters once came back as 249; 511 and 99 fill the fields.
    for (const std::size_t length : {std::size_t{300}, std::size_t{511}}) {
        SCOPED_TRACE(length);
        // Each length starts without a file, so the new entry is number 0 again and the count of 1
        // below holds in both rounds.
        std::remove(bookmarkPath().c_str());
        restart();
        LoadBookmarks();
        const std::string selector(length, 's');
        const std::string host(99, 'h');
        AddBookmark(Item('1', "Long", selector, host.c_str(), 70));
        EXPECT_NE(bookmarksOnDisk().find("Selector0=" + selector + "\n"), std::string::npos);
        restart();
        LoadBookmarks();
        ASSERT_EQ(Shell.BookmarkCount, 1);
        EXPECT_EQ(Bookmark(0)->selector(), selector);
        EXPECT_EQ(Bookmark(0)->host(), host);
        // A full selector and a full host must not spill over into the other strings.
        EXPECT_EQ(Bookmark(0)->display(), "Long");
    }
}

TEST_F(SettingsTest, HandDeletedKeysGiveBlanksAndPortZero) {
    // Bookmark 1 has no key at all, but 2 has one, so the gap is kept as an entry. Closing it up
    // would renumber the bookmarks after it.
    writeBookmarks(
        "[BookMarks]\nTotal=3\nBookmark0=Kept\nType0=1\nSelector0=/\nAddress0=h\nPort0=70\n"
        "Bookmark2=Last\n");
    LoadBookmarks();
    ASSERT_EQ(Shell.BookmarkCount, 3);
    GopherItem* gone = Bookmark(1);
    // A missing string reads as a single blank, not as an empty string, and so does a missing
    // type.
    EXPECT_EQ(gone->display(), " ");
    EXPECT_EQ(gone->selector(), " ");
    EXPECT_EQ(gone->host(), " ");
    EXPECT_EQ(gone->type, ' ');
    EXPECT_EQ(gone->port, 0);
    EXPECT_EQ(gone->gopherPlus, 0);
    EXPECT_EQ(gone->index, 1);
}

TEST_F(SettingsTest, APortAbove32767IsWrittenAsItsNumberAndReadsBackTheSame) {
    LoadBookmarks();
    AddBookmark(Item('1', "High", "/", "localhost", 58197));
    // In memory the port is -7339. It is written without its sign, as 58197, and reading must
    // bring back the same 16 bits.
    EXPECT_NE(bookmarksOnDisk().find("Port0=58197\n"), std::string::npos);
    const std::int16_t stored = Bookmark(0)->port;
    restart();
    LoadBookmarks();
    EXPECT_EQ(Bookmark(0)->port, stored);
}

TEST_F(SettingsTest, PortTextReadsItsLeadingNumber) {
    struct Case {
        const char* text;
        int port;
    };
    const Case cases[] = {{"70", 70}, {"  7070x", 7070}, {"-5", -5},
                          {"+9", 9},  {"abc", 0},        {"", 0}};
    // The file holds nothing but port keys, which is enough for entries to exist. The last one,
    // with an empty value, counts as well, or the sixth bookmark would not be there to check.
    std::string file = "[BookMarks]\nTotal=" + std::to_string(std::size(cases)) + "\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        file += "Port" + std::to_string(i) + "=" + cases[i].text + "\n";
    }
    writeBookmarks(file);
    LoadBookmarks();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Bookmark(static_cast<int>(i))->port, cases[i].port) << cases[i].text;
    }
}

TEST_F(SettingsTest, ACorruptTotalReadsAsNoBookmarks) {
    // There is a key for bookmark 0, yet a negative total wins over it.
    writeBookmarks("[BookMarks]\nTotal=-3\nBookmark0=A\n");
    LoadBookmarks();
    EXPECT_EQ(Shell.BookmarkCount, 0);
    EXPECT_EQ(Shell.BookmarkList->next, nullptr);
}

// Entries past the last number that has any key would only be empty bookmarks.
TEST_F(SettingsTest, ATotalBeyondTheLastKeyedBookmarkMakesNoEmptyOnes) {
    struct Case {
        const char* file;
        int count;
    };
    // The count is the highest keyed number plus one, held to Total. Key names match in any case,
    // so PORT2 gives 2 + 1 = 3 out of 40000. In the third file BookmarkX has no number and
    // 99999999 lies far beyond the total of 5, so Selector1 decides and gives 2. In the fourth,
    // Address7 would give 8, but Total allows 2.
    const Case cases[] = {
        {"[BookMarks]\nTotal=2147483647\nBookmark0=A\nType0=1\n", 1},
        {"[BookMarks]\nTotal=40000\nbookmark0=A\nPORT2=70\n", 3},
        {"[BookMarks]\nTotal=5\nSelector1=/x\nBookmarkX=junk\nType99999999=1\n", 2},
        {"[BookMarks]\nTotal=2\nAddress7=h\n", 2},
        {"[BookMarks]\nTotal=9\n", 0},
    };
    for (const Case& c : cases) {
        writeBookmarks(c.file);
        LoadBookmarks();
        EXPECT_EQ(Shell.BookmarkCount, c.count) << c.file;
    }
    writeBookmarks(cases[0].file);
    LoadBookmarks();
    // Saving writes the corrected count, so the huge total is gone from the file after one load
    // and save.
    SaveSettings(kSaveBookmarksOnly, win::RECT{});
    EXPECT_NE(bookmarksOnDisk().find("Total=1\n"), std::string::npos) << bookmarksOnDisk();
    EXPECT_EQ(bookmarksOnDisk().find("Bookmark1="), std::string::npos) << bookmarksOnDisk();
}

// Asked at each step of replacing a file. A result other than 0 makes that step fail with this
// error number; here only the write fails and the other steps go ahead.
int DiskFull(win::kernel::ReplaceStep step, void*) {
    return step == win::kernel::ReplaceStep::Write ? ENOSPC : 0;
}

TEST_F(SettingsTest, AFullDiskKeepsTheOldFileAndTheProgramGoesOn) {
    const std::string old = "[BookMarks]\nTotal=1\nBookmark0=Old\n";
    writeBookmarks(old);
    LoadBookmarks();
    // The hook is global, so it is taken out again below before the save that has to succeed.
    win::kernel::SetReplaceFaultHook(DiskFull, nullptr);
    // Told already, so no message box waits for an answer here (the whole-program tests show it).
    Shell.BookmarkSaveFailureShown = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(AddBookmark(Item('1', "New", "/", "h", 70)), 0)
        << "an add whose save failed is not done";
    std::string log = testing::internal::GetCapturedStderr();
    win::kernel::SetReplaceFaultHook(nullptr, nullptr);
    EXPECT_NE(log.find("could not save " + bookmarkPath() + ": No space left on device"),
              std::string::npos)
        << log;
    EXPECT_EQ(bookmarksOnDisk(), old);
    // The failed add stays in the list even though it returned 0. That is what lets the next save
    // write both bookmarks without the user adding one again.
    EXPECT_EQ(Shell.BookmarkCount, 2);
    EXPECT_EQ(Bookmark(1)->display(), "New");

    EXPECT_TRUE(SaveSettings(2, win::RECT{}));  // the disk has room again: nothing was lost
    EXPECT_NE(bookmarksOnDisk().find("Total=2\n"), std::string::npos);
    EXPECT_EQ(Shell.BookmarkSaveFailureShown, 0) << "a later failure is told again";
}

}  // namespace
