// The Bookmarks pop-up through the whole program: its entries, Add with and
// without Ctrl, opening a bookmark (also during a transfer and as the first
// page of a run), and a right double click that keeps a directory entry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "platform/base/host.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// Equality covers text, id and grayed state together, so one EXPECT_EQ on a vector of these checks
// a pop-up's order, labels, command ids and enabled state at once.
struct Entry {
    std::string text;
    win::UINT id;
    bool grayed;
    bool operator==(const Entry&) const = default;
};

// gtest finds this operator through the argument's namespace and uses it when a comparison fails;
// without it a mismatch would print as raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << '{' << e.text << ", " << e.id << (e.grayed ? ", grayed}" : "}");
}

// Reads by position, not by id, because a separator has no id of its own to look up. The index in
// the result is therefore the menu position, the same number the tests pass to ClickOpenMenuEntry.
std::vector<Entry> EntriesOf(win::HMENU popup) {
    std::vector<Entry> entries;
    for (int position = 0; position < win::GetMenuItemCount(popup); ++position) {
        const auto at = static_cast<win::UINT>(position);
        // Labels are cut at 127 characters plus the terminating zero, so a test that compares
        // longer names needs a larger buffer.
        char text[128] = {};
        win::GetMenuString(popup, at, text, sizeof text, win::MF_BYPOSITION);
        // The state can hold other flags besides the grayed one, hence the mask below instead of a
        // plain comparison.
        const win::UINT state = win::GetMenuState(popup, at, win::MF_BYPOSITION);
        entries.push_back(
            {text, win::GetMenuItemID(popup, position), (state & win::MF_GRAYED) != 0});
    }
    return entries;
}

// Looked up afresh from Shell.MainWindow at each call, so no menu handle is carried over from one
// program run to the next.
win::HMENU BookmarksPopup() {
    return win::GetSubMenu(win::GetMenu(Shell.MainWindow), kBookmarksMenu);
}

// The text has to match the raw menu string, including the mnemonic mark and the shortcut after
// the tab.
const Entry kAdd{"&Add\tAlt+A", kCmdAddBookmark, false};
const Entry kGrayedAdd{"&Add\tAlt+A", kCmdAddBookmark, true};
const Entry kList{"&List...\tAlt+L", kCmdBookmarkList, false};
// A separator reads back as an empty label with id 0.
const Entry kSeparator{"", 0, false};

std::vector<std::string> BookmarkDisplays() {
    std::vector<std::string> displays;
    // The node BookmarkList points to is a head and not a bookmark, so the walk starts at its
    // successor. A null list and a head without successor both give an empty result.
    for (const GopherItem* b = Shell.BookmarkList ? Shell.BookmarkList->next : nullptr; b;
         b = b->next)
        displays.emplace_back(b->display().view());
    return displays;
}

class BookmarksMenuTest : public ProgramTest {
  protected:
    // The menus carry the servers' own port numbers, which are known only once the servers exist.
    // That is why both members start with an empty script and get their real one here.
    void SetUp() override {
        ProgramTest::SetUp();
        const int port = home_.port();
        home_.setScript(Script().readRequest().send(MenuLine('0', "Readme", "/readme", port) +
                                                    MenuLine('1', "Docs", "1/docs", port) +
                                                    ".\r\n"));
        const int other = bookmarked_.port();
        bookmarked_.setScript(
            Script().readRequest().send(MenuLine('0', "Inside", "/inside", other) + ".\r\n"));
    }
    std::string homeCommandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(home_.port());
    }
    // Bookmarks on the second server, told apart by their selectors.
    void writeBookmarks(const std::vector<std::string>& names) const {
        // Keys count from 0 while Total is the number of bookmarks: {"One", "Two"} gives Total=2,
        // Bookmark0=One with Selector0=/One, and Bookmark1=Two with Selector1=/Two. Tests write
        // the file before runProgram, so that it is there when the program starts.
        std::string text = "[BookMarks]\nTotal=" + std::to_string(names.size()) + "\n";
        for (std::size_t n = 0; n < names.size(); ++n) {
            const std::string k = std::to_string(n);
            text += "Bookmark" + k + "=" + names[n] + "\nType" + k + "=1\nSelector" + k + "=/" +
                    names[n] + "\nAddress" + k + "=127.0.0.1\nPort" + k + "=" +
                    std::to_string(bookmarked_.port()) + "\n";
        }
        ScratchDirectory::Write(scratch_.inConfig(kBookmarkFile), text);
    }
    void writeThreeBookmarks() const { writeBookmarks({"One", "Two", "Three"}); }

    // Alt+B, as a user opens the pop-up; its entries while it is open.
    std::vector<Entry> openPopup(Driver& d) {
        // The pop-up stays open on return. The caller either clicks an entry with
        // ClickOpenMenuEntry or presses Escape twice before sending other keys.
        OpenMenuPopup(d, "Alt+B", kBookmarksMenu);
        // A query without a result becomes an empty vector, which fails the caller's size or
        // equality check.
        return d.query([] { return EntriesOf(BookmarksPopup()); }).value_or(std::vector<Entry>{});
    }

    ScriptedServer home_{Script()};
    ScriptedServer bookmarked_{Script()};
};

TEST_F(BookmarksMenuTest, WithNoBookmarksThePopUpHoldsAddListAndTheSeparatorOnly) {
    runProgram("", [&](Driver& d) {
        EXPECT_EQ(openPopup(d), (std::vector<Entry>{kGrayedAdd, kList, kSeparator}))
            << "Add is grayed with nothing selected";
        // The first Escape closes the pop-up and the second leaves the menu bar, so that later
        // keys reach the window again.
        Press(d, "Escape");
        Press(d, "Escape");
        // Only the key-down is sent, with no key-up after it, so Ctrl still counts as held when
        // the pop-up opens next. Add then changes its label and is enabled, but keeps its command
        // id.
        d.run([] { win::SendMessage(Shell.MainWindow, win::WM_KEYDOWN, win::VK_CONTROL, 0); });
        EXPECT_EQ(
            openPopup(d),
            (std::vector<Entry>{{"^&Add\tCtrl+Alt+A", kCmdAddBookmark, false}, kList, kSeparator}))
            << "while Ctrl is held Add names the current page";
        Press(d, "Escape");
        Press(d, "Escape");
        Press(d, "Ctrl+A");
        EXPECT_EQ(d.query([] { return Shell.BookmarkCount; }), 0) << "there is no page";
        EXPECT_EQ(d.query(ShownStatusId), kStatusNoConnection) << "and nothing is said to be added";
    });
}

TEST_F(BookmarksMenuTest, AddFromThePopUpKeepsTheSelectedEntryAndCtrlAThePage) {
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // With no selection yet, Down picks the first row, and the selection is what enables Add.
        Press(d, "Down");
        ASSERT_EQ(d.query(SelectedDisplay), "Readme");
        EXPECT_EQ(openPopup(d), (std::vector<Entry>{kAdd, kList, kSeparator}));
        // Position 0 is Add. The click needs the pop-up that openPopup left open just above.
        ClickOpenMenuEntry(d, kBookmarksMenu, 0);
        EXPECT_EQ(d.query(BookmarkDisplays), (std::vector<std::string>{"Readme"}));
        EXPECT_EQ(d.query(ShownStatusId), kStatusBookmarkAdded);

        Press(d, "Ctrl+A");
        EXPECT_EQ(d.query(BookmarkDisplays), (std::vector<std::string>{"Readme", "Home"}));
        const auto page = d.query([] {
            // Past the head, the first node is Readme and the second is Home, the page just added.
            const GopherItem& b = *Shell.BookmarkList->next->next;
            return std::string(1, b.type) + "|" + std::string(b.selector().view()) + "|" +
                   std::string(b.host().view()) + "|" +
                   std::to_string(static_cast<std::uint16_t>(b.port));
        });
        // The page is kept as type 1, a directory, with the host and port it was fetched from.
        // Ports are compared as unsigned 16-bit numbers: 50000 held in a signed 16-bit field would
        // otherwise print as -15536.
        EXPECT_EQ(page, "1||127.0.0.1|" + std::to_string(home_.port()));
        EXPECT_EQ(d.query(SelectedDisplay), "Readme") << "the selection is not touched";
        EXPECT_EQ(openPopup(d),
                  (std::vector<Entry>{
                      kAdd, kList, kSeparator, {"Readme", 4, false}, {"Home", 5, false}}));
        Press(d, "Escape");
        Press(d, "Escape");
    });
    // Read after runProgram has returned, so this checks what a finished run leaves on disk. Home
    // is the second bookmark and therefore number 1.
    const std::string file = ScratchDirectory::Read(scratch_.inConfig(kBookmarkFile));
    EXPECT_NE(file.find("Total=2\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Bookmark1=Home\n"), std::string::npos) << file;
}

TEST_F(BookmarksMenuTest, ThreeBookmarksAreIdsFourToSixAndTheSecondOpensAsTheFirstPage) {
    writeThreeBookmarks();
    runProgram("", [&](Driver& d) {
        EXPECT_EQ(openPopup(d), (std::vector<Entry>{kGrayedAdd,
                                                    kList,
                                                    kSeparator,
                                                    {"One", 4, false},
                                                    {"Two", 5, false},
                                                    {"Three", 6, false}}));
        // Add, List and the separator take positions 0 to 2, so One is at 3 and Two at 4. Ids run
        // one ahead of positions here: Two has id 5.
        ClickOpenMenuEntry(d, kBookmarksMenu, 4);
        ASSERT_TRUE(WaitForCaption(d, "Two"));
        // The empty command line opened no page, so the bookmark has to start the history itself
        // instead of being appended to one.
        EXPECT_TRUE(*d.query([] {
            return Shell.PageShown == 1 && Shell.Busy == 0 && Engine.FirstPage &&
                   Engine.FirstPage == Engine.CurrentPage;
        })) << "the bookmark's page is the first page of the history";
        EXPECT_EQ(d.query(RecentPageEntries), (std::vector<RecentEntry>{{"Two", true}}));
        Press(d, "Down");
        EXPECT_EQ(d.query(SelectedDisplay), "Inside") << "its entries can be opened";
    });
    // Exactly one request shows that opening the pop-up fetches nothing and that the other two
    // bookmarks were left alone.
    EXPECT_EQ(bookmarked_.received(), (std::vector<std::string>{"/Two\r\n"}));
}

// What a menu entry shows: its label and whether it has a mnemonic.
std::vector<std::pair<std::string, bool>> ShownLabels(const std::vector<std::string>& texts) {
    std::vector<std::pair<std::string, bool>> shown;
    for (const std::string& text : texts) {
        // Comparing parsed labels instead of raw text checks what the user sees, however the
        // ampersands are written in the menu string.
        const win::menus::MenuLabel label = win::menus::ParseMenuLabel(text);
        shown.emplace_back(label.label, label.mnemonicLength != 0);
    }
    return shown;
}

TEST_F(BookmarksMenuTest, AmpersandsInBookmarksAndPageTitlesShowAsTheyStand) {
    // In menu text a single ampersand marks the next character as the mnemonic, so these names
    // would lose it if passed through unchanged. The second name also shows that an HTML entity is
    // not decoded.
    writeBookmarks({"Tab & Co", "&amp;"});
    runProgram("", [&](Driver& d) {
        const std::vector<Entry> entries = openPopup(d);
        // An assertion and not an expectation, because entries 3 and 4 are indexed next.
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(
            ShownLabels({entries[3].text, entries[4].text}),
            (std::vector<std::pair<std::string, bool>>{{"Tab & Co", false}, {"&amp;", false}}));
        ClickOpenMenuEntry(d, kBookmarksMenu, 4);
        ASSERT_TRUE(WaitForCaption(d, "&amp;"));
        const auto recent = d.query(RecentPageEntries);
        ASSERT_TRUE(recent && recent->size() == 1);
        EXPECT_EQ(ShownLabels({recent->front().text}),
                  (std::vector<std::pair<std::string, bool>>{{"&amp;", false}}));
    });
}

TEST_F(BookmarksMenuTest, OpeningABookmarkDuringATransferShowsStatus21AndChangesNothing) {
    writeThreeBookmarks();
    // This server takes the request and then stalls, which holds the transfer open while the test
    // tries a bookmark.
    ScriptedServer stalled{Script().readRequest().stall()};
    const int port = stalled.port();
    home_.setScript(Script().readRequest().send(MenuLine('1', "Slow", "/slow", port) + ".\r\n"));
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        Press(d, "Enter");
        // The connection and then the busy flag are awaited, so that the command below surely
        // arrives in the middle of a transfer.
        ASSERT_TRUE(stalled.waitForConnections(1, std::chrono::milliseconds(kProgramWaitMs)));
        ASSERT_TRUE(d.waitUntil([] { return Shell.Busy == 1; }, kProgramWaitMs));
        const auto before = d.query([] { return Engine.CurrentPage; });
        // The entries are grayed now, so the command comes as the layer
        // would deliver a key that reached it anyway.
        const auto entries = d.query([] {
            // Sent by hand because no pop-up is opened here: this message is the program's
            // occasion to update the grayed state that EntriesOf reads afterwards.
            win::SendMessage(Shell.MainWindow, win::WM_INITMENUPOPUP,
                             win::HandleToWParam(BookmarksPopup()), kBookmarksMenu);
            // The first generated entry is One, so adding 1 addresses Two, which stands at
            // position 4.
            win::SendMessage(Shell.MainWindow, win::WM_COMMAND, kFirstGeneratedEntry + 1, 0);
            return EntriesOf(BookmarksPopup());
        });
        ASSERT_TRUE(entries);
        EXPECT_TRUE(entries->at(4).grayed) << "bookmark entries are grayed during a transfer";
        EXPECT_EQ(d.query(ShownStatusId), kStatusPreviousConnection);
        EXPECT_EQ(d.query([] { return Engine.CurrentPage; }), before);
        EXPECT_EQ(d.query(MainCaption), "Home");
        // No connection at all means the command was refused before it reached the network.
        EXPECT_EQ(bookmarked_.connectionCount(), 0);

        // The stalled transfer does not finish by itself, so it is stopped from the keyboard
        // before the entries are looked at again.
        Press(d, "Alt+.");
        ASSERT_TRUE(d.waitUntil([] { return Shell.Busy == 0; }, kProgramWaitMs));
        EXPECT_FALSE(openPopup(d).at(4).grayed) << "and enabled again once it has ended";
        Press(d, "Escape");
        Press(d, "Escape");
    });
}

TEST_F(BookmarksMenuTest, ARightDoubleClickOnADirectoryEntryMakesItTheLastBookmark) {
    writeThreeBookmarks();
    runProgram(homeCommandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Three fixed entries and three bookmarks. Opening the pop-up before the click means that
        // the seven entries expected later also prove it is filled anew.
        EXPECT_EQ(openPopup(d).size(), 6u);
        Press(d, "Escape");
        Press(d, "Escape");
        // Row 1 is Docs, the second line of the menu that home_ serves.
        const win::POINT docs = *d.query([] { return ListRowPoint(1); });
        d.run([docs] {
            using win::host::MouseAction;
            using win::host::MouseButton;
            win::host::InjectMouse({MouseAction::Move, MouseButton::None, docs.x, docs.y});
            // Both press and release pairs are injected in one run call, so no other step of the
            // test separates them and they can count as a double click.
            for (int press = 0; press < 2; ++press) {
                win::host::InjectMouse({MouseAction::Press, MouseButton::Right, docs.x, docs.y});
                win::host::InjectMouse({MouseAction::Release, MouseButton::Right, docs.x, docs.y});
            }
        });
        ASSERT_TRUE(d.waitUntil([] { return Shell.BookmarkCount == 4; }, kProgramWaitMs));
        EXPECT_EQ(d.query(MainCaption), "Home") << "no page is made for a kept entry";
        const std::vector<Entry> entries = openPopup(d);
        ASSERT_EQ(entries.size(), 7u);
        EXPECT_EQ(entries.back(), (Entry{"Docs", 7, false}));
        Press(d, "Escape");
        Press(d, "Escape");
    });
    const std::string file = ScratchDirectory::Read(scratch_.inConfig(kBookmarkFile));
    EXPECT_NE(file.find("Total=4\n"), std::string::npos) << file;
    // The new bookmark is the fourth and so has number 3. Its selector is the menu line's own,
    // "1/docs", with the leading 1 kept.
    EXPECT_NE(file.find("Bookmark3=Docs\nType3=1\nSelector3=1/docs\nAddress3=127.0.0.1\n"),
              std::string::npos)
        << file;
}

// What the bookmark file holds is what a bookmark asks for: a selector of
// 300 characters once came back as its first 249.
TEST_F(BookmarksMenuTest, ABookmarkWithALongSelectorAsksForAllOfIt) {
    // 2 characters plus 298 make 300, well past the 249 at which the selector was once cut.
    const std::string selector = "1/" + std::string(298, 'l');
    // Written directly because writeBookmarks uses the name as the selector too, and here the
    // caption has to stay short.
    ScratchDirectory::Write(
        scratch_.inConfig(kBookmarkFile),
        "[BookMarks]\nTotal=1\nBookmark0=Long\nType0=1\nSelector0=" + selector +
            "\nAddress0=127.0.0.1\nPort0=" + std::to_string(bookmarked_.port()) + "\n");
    bookmarked_.setScript(Script().readRequest().send(
        MenuLine('0', "Found", "/found", bookmarked_.port()) + ".\r\n"));
    runProgram("", [&](Driver& d) {
        // Called only to open the pop-up for the click; the sole bookmark is at position 3.
        openPopup(d);
        ClickOpenMenuEntry(d, kBookmarksMenu, 3);
        ASSERT_TRUE(WaitForCaption(d, "Long"));
    });
    ASSERT_EQ(bookmarked_.received().size(), 1u);
    EXPECT_EQ(bookmarked_.received()[0], selector + "\r\n");
}

}  // namespace
}  // namespace e2e
