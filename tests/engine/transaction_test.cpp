/*
 * Runs GopherTransaction against scripted loopback servers and recording windows, and checks what
 * it leaves behind: status texts, the page chain, the item list and the Recent menu. The fixture
 * resets the global program state, hands the windows to Shell and replaces host lookup. Its Open()
 * takes the shell's part and stores each result as Engine.CurrentPage, so successive calls build
 * up a history. Records are cleared at each Open(), so they describe the last fetch only. Failure
 * tests mostly open a good page first and then check that it survived.
 */
#include "engine/transaction.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "platform/menus/menus.h"
#include "platform/sockets/host_lookup_seam.h"
#include "platform/sockets/winsock.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/engine_ui.h"
#include "shell/shell_state.h"
#include "tests/engine/engine_windows.h"
#include "tests/engine/reset_server.h"
#include "tests/support/program_state.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Script;
using testsupport::ScriptedServer;

// 26 + 33 + 3 = 62 bytes, which fit into one receive. The closing dot is no item, so a page read
// from this has an itemCount of 2, and the trailing '+' of the second item is enough to set the
// page's gopherPlus.
const std::string kMenu =
    "1Docs\t/docs\tlocalhost\t70\r\n"
    "0Read me\t/readme\tlocalhost\t70\t+\r\n"
    ".\r\n";

class Transaction : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name into its argument, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/engine-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        configDir_ = pattern;
        // Keeps configuration that the program writes, such as saved bookmarks, out of the user's
        // own directory; TearDown() removes the temporary one.
        setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);

        ResetProgramState();
        windows_.create();
        SetEngineUi(&ShellEngineUi());
        // The engine's user interface reaches its windows through Shell, so both handles are set
        // before the first Open(), and only after create() has made them.
        Shell.MainWindow = windows_.main;
        Shell.StatusBarWindow = windows_.statusBar;
        ASSERT_EQ(StartSockets(), 0);
        win::sockets::SetHostLookupForTesting([](const std::string& name, auto* addresses) {
            if (name != "localhost")
                return win::WSAHOST_NOT_FOUND;
            addresses->push_back(0x0100007F);
            return 0;
        });
    }

    void TearDown() override {
        win::sockets::SetHostLookupForTesting(nullptr);
        StopSockets();
        ReleaseItemList(Engine.CurrentItems);
        // CurrentPage may be in the middle of the chain, as after going back to an older page, so
        // the release starts from FirstPage when there is one.
        ReleasePageChain(Engine.FirstPage ? Engine.FirstPage : Engine.CurrentPage);
        ReleaseBookmarks();
        windows_.destroy();
        std::filesystem::remove_all(configDir_);
    }

    GopherItem Item(char type, std::string host, std::uint16_t port, std::string selector = "/",
                    std::string display = "Home") {
        GopherItem item;
        item.type = type;
        // Ports are kept in a signed 16-bit field, so those above 32767 turn negative: 40000
        // becomes -25536. Expectations on a page's port use the same cast.
        item.port = static_cast<std::int16_t>(port);
        item.setStrings(display, selector, host);
        return item;
    }

    // As the shell does: a scratch copy in, the result becomes CurrentPage.
    DirectoryPage* Open(GopherItem item, TransactionMode mode = TransactionMode::Open,
                        SaveMode save = SaveMode::View, ReuseMode reuse = ReuseMode::NewPage,
                        GopherItem* copyOut = nullptr) {
        windows_.clearRecords();
        GopherItem* copy = CopyGopherItem(item);
        DirectoryPage* page = GopherTransaction(Engine.CurrentPage, copy, mode, save, reuse);
        // Must come before the release below: this is how a test sees what the transaction changed
        // in the scratch copy.
        if (copyOut)
            *copyOut = *copy;
        ReleaseItemList(copy);
        // Only a page that exists should start the chain. After a failed first fetch the result is
        // null, FirstPage stays null, and the next successful fetch becomes the first page.
        if (!Engine.FirstPage)
            Engine.FirstPage = page;
        // A failed transaction returns the page it was given, so this assignment then leaves the
        // current page as it was.
        Engine.CurrentPage = page;
        return page;
    }

    win::HMENU Recent() const { return win::GetSubMenu(windows_.menu, kRecentMenu); }

    // Walks the single item list that the engine holds for the page on show; a null list gives an
    // empty vector.
    std::vector<std::string> CurrentDisplays() const {
        std::vector<std::string> names;
        for (GopherItem* item = Engine.CurrentItems; item; item = item->next) {
            names.emplace_back(item->display().view());
        }
        return names;
    }

    EngineWindows windows_;
    std::string configDir_;
};

TEST_F(Transaction, DirectoryFetchShowsEveryPhaseAndMakesThePageCurrent) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* page = Open(Item('1', "localhost", server.port(), "/root", "Root"));
    ASSERT_NE(page, nullptr);
    const long menuBytes = static_cast<long>(kMenu.size());
    // The receiving text comes twice: with 0 before the request is answered, then with the 62
    // bytes of the one block.
    EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                          {kStatusConnecting, 0},
                                                          {kStatusReceiving, 0},
                                                          {kStatusReceiving, menuBytes},
                                                          {kStatusIdleBanner, 0}}));
    ASSERT_FALSE(windows_.cursorCodes.empty());
    EXPECT_EQ(windows_.cursorCodes.back(), kBusyCursorArrow);
    // The last code is the arrow checked above; those before it must be animation steps. Writing i
    // + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < windows_.cursorCodes.size(); ++i) {
        EXPECT_EQ(windows_.cursorCodes[i], kBusyCursorNextFrame);
    }
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/root\r\n"}));

    EXPECT_EQ(page->number, 0);
    EXPECT_EQ(page->display, "Root");
    EXPECT_EQ(page->selector, "/root");
    EXPECT_EQ(page->host, "localhost");
    EXPECT_EQ(page->port, static_cast<std::int16_t>(server.port()));
    EXPECT_EQ(page->itemCount, 2);
    EXPECT_EQ(page->gopherPlus, 1);
    EXPECT_EQ(page->parent, nullptr);
    EXPECT_EQ(Engine.PageCounter, 1);
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"Docs", "Read me"}));
    EXPECT_EQ(Shell.BackAvailable, 0);

    // The two fixed entries plus this page.
    EXPECT_EQ(win::GetMenuItemCount(Recent()), 3);
    // A page's command id is 4 plus its number: page 0 has id 4 and page 1 has id 5.
    EXPECT_EQ(win::GetMenuItemID(Recent(), 2), 4u);
    EXPECT_TRUE(win::GetMenuState(Recent(), 4, win::MF_BYCOMMAND) & win::MF_CHECKED);
    // The 4 means something else here: with MF_BYPOSITION it is the place of Recent on the menu
    // bar, while above it was the command id of page 0.
    EXPECT_TRUE(win::GetMenuState(windows_.menu, 4, win::MF_BYPOSITION) & win::MF_GRAYED)
        << "the first page does not enable Recent";
}

// Lines of 34 bytes: "0Entry 1000", TAB "/e/1000", TAB "localhost", TAB "70", CR LF.
std::string MenuOf(int lines) {
    std::string menu;
    for (int i = 0; i < lines; ++i) {
        // Counting from 1000 keeps the numbers at four digits, so the lines have equal length and
        // the total size can be worked out.
        const std::string n = std::to_string(1000 + i);
        menu += "0Entry " + n + "\t/e/" + n + "\tlocalhost\t70\r\n";
    }
    return menu + ".\r\n";
}

TEST_F(Transaction, EveryBlockOfAListingShowsTheBytesReceivedSoFar) {
    // 1,227 bytes in one write: blocks of 500, 500 and 227, then the close.
    const std::string menu = MenuOf(36);
    // 36 lines of 34 bytes are 1224, and the closing dot with its CR LF adds 3. The block sizes
    // expected below depend on this total.
    ASSERT_EQ(menu.size(), 1227u);
    ScriptedServer server(Script().readRequest().send(menu));
    DirectoryPage* page = Open(Item('1', "localhost", server.port(), "/big", "Big"));
    ASSERT_NE(page, nullptr);
    // The trace is compared, not the separate vectors, because the interleaving matters: a cursor
    // step comes before each byte count, and the arrow is back before the idle banner.
    EXPECT_EQ(windows_.trace, (std::vector<std::string>{
                                  StatusLine(kStatusResolving, 0),
                                  StatusLine(kStatusConnecting, 0),
                                  StatusLine(kStatusReceiving, 0),
                                  CursorLine(kBusyCursorNextFrame),
                                  StatusLine(kStatusReceiving, 500),
                                  CursorLine(kBusyCursorNextFrame),
                                  StatusLine(kStatusReceiving, 1000),
                                  CursorLine(kBusyCursorNextFrame),
                                  StatusLine(kStatusReceiving, 1227),
                                  CursorLine(kBusyCursorArrow),
                                  StatusLine(kStatusIdleBanner, 0),
                              }));
    EXPECT_EQ(page->itemCount, 36);
}

TEST_F(Transaction, EachFetchCountsItsOwnBytes) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    Open(Item('1', "localhost", server.port(), "/1", "One"));
    Open(Item('1', "localhost", server.port(), "/2", "Two"));
    const long menuBytes = static_cast<long>(kMenu.size());
    // Only the second fetch is on record. Its count must be 62; a counter carried over from the
    // first fetch would show 124.
    EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                          {kStatusConnecting, 0},
                                                          {kStatusReceiving, 0},
                                                          {kStatusReceiving, menuBytes},
                                                          {kStatusIdleBanner, 0}}));
}

TEST_F(Transaction, LaterPagesChainRecordSelectionAndEnableRecent) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* first = Open(Item('1', "localhost", server.port(), "/1", "One"));
    // Scroll position 5 and selected row 3 are chosen to differ, so that their sum, 8, can be
    // recognized in savedSelection.
    win::SetScrollPos(windows_.main, win::SB_VERT, 5, win::FALSE);
    View.SelectedRow = 3;
    View.SelectionShown = 1;
    DirectoryPage* second = Open(Item('1', "localhost", server.port(), "/2", "Two"));
    ASSERT_NE(second, first);
    // Leaving a page stores the absolute row, scroll position plus row in the window: 5 + 3 = 8.
    EXPECT_EQ(first->savedSelection, 8);
    EXPECT_EQ(second->parent, first);
    EXPECT_EQ(first->nextPage, second);
    EXPECT_EQ(second->number, 1);
    // The new page starts at the top with nothing selected, so the values set for the first page
    // must not carry over.
    EXPECT_EQ(View.SelectedRow, 0);
    EXPECT_EQ(View.SelectionShown, 0);
    EXPECT_EQ(win::GetScrollPos(windows_.main, win::SB_VERT), 0);
    EXPECT_EQ(Shell.BackAvailable, 1);
    EXPECT_FALSE(win::GetMenuState(windows_.menu, 4, win::MF_BYPOSITION) & win::MF_GRAYED);
    EXPECT_EQ(win::GetMenuItemID(Recent(), 3), 5u);
    EXPECT_TRUE(win::GetMenuState(Recent(), 5, win::MF_BYCOMMAND) & win::MF_CHECKED);
    EXPECT_FALSE(win::GetMenuState(Recent(), 4, win::MF_BYCOMMAND) & win::MF_CHECKED);

    // From the older page the new one still goes to the end of the chain.
    Engine.CurrentPage = first;
    DirectoryPage* third = Open(Item('1', "localhost", server.port(), "/3", "Three"));
    // Two relations part ways here: nextPage follows the order of opening, so the third page comes
    // after the second, while parent is the page it was opened from, the first.
    EXPECT_EQ(second->nextPage, third);
    EXPECT_EQ(third->parent, first);
    // Page number 2 gives id 4 + 2 = 6, at position 4 behind the two fixed entries and the two
    // older pages.
    EXPECT_EQ(win::GetMenuItemID(Recent(), 4), 6u);
}

TEST_F(Transaction, ReuseReadsIntoThePageWithoutHistoryChanges) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* first = Open(Item('1', "localhost", server.port(), "/1", "One"));
    // The second reply differs from the first in both things a page records about its listing:
    // itemCount goes from 2 to 1, and gopherPlus from 1 to 0 because no item ends in '+'.
    server.setScript(Script().readRequest().send("1Fresh\t/f\tlocalhost\t70\r\n.\r\n"));
    DirectoryPage* again = Open(Item('1', "localhost", server.port(), "/1", "One"),
                                TransactionMode::Open, SaveMode::View, ReuseMode::SamePage);
    EXPECT_EQ(again, first);
    // Neither the counter nor the menu grows, since the page keeps its number and its entry.
    EXPECT_EQ(Engine.PageCounter, 1);
    EXPECT_EQ(win::GetMenuItemCount(Recent()), 3);
    EXPECT_EQ(first->itemCount, 1);
    EXPECT_EQ(first->gopherPlus, 0);
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"Fresh"}));
}

TEST_F(Transaction, GopherPlusDirectoryAsksForAttributesOfItsItems) {
    // The "+-1" line is the Gopher+ header and not an item, so the count below stays at 2.
    ScriptedServer server(Script().readRequest().send("+-1\r\n" + kMenu));
    GopherItem item = Item('1', "localhost", server.port(), "/plus");
    item.gopherPlus = 1;
    DirectoryPage* page = Open(item);
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/plus\t+\r\n"}));
    EXPECT_EQ(page->gopherPlus, 1);
    EXPECT_EQ(page->itemCount, 2);
}

TEST_F(Transaction, GopherPlusErrorBecomesOneErrorItem) {
    // Item() does not set gopherPlus, so it is the leading "--" of the reply that marks the error.
    // The message loses its code and space, "1 Item..." becoming "Item...", and is listed as one
    // item of type '3'.
    ScriptedServer server(Script().readRequest().send("--1\r\n1 Item is not available\r\n"));
    DirectoryPage* page = Open(Item('1', "localhost", server.port()));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Engine.CurrentItems, nullptr);
    EXPECT_EQ(Engine.CurrentItems->type, '3');
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"Item is not available"}));
    EXPECT_EQ(page->itemCount, 1);
}

TEST_F(Transaction, TrailingDotIsCutFromTheCallersCopy) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    GopherItem copy;
    // The replaced lookup knows "localhost" only, so the dot has to go before the lookup for a
    // page to come back at all.
    DirectoryPage* page = Open(Item('1', "localhost.", server.port()), TransactionMode::Open,
                               SaveMode::View, ReuseMode::NewPage, &copy);
    EXPECT_EQ(copy.host(), "localhost");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->host, "localhost");
}

// One way for a fetch to fail: the item to open, whether a server listens at its port, and the
// exact status ids expected, in order.
struct FailureCase {
    const char* name;
    char type;
    const char* host;
    bool listening;
    std::vector<int> statuses;
};

// googletest finds this function by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class TransactionFailures : public Transaction, public testing::WithParamInterface<FailureCase> {};

TEST_P(TransactionFailures, LeaveEngineStateAndRecentMenuAlone) {
    const FailureCase& c = GetParam();
    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* before = Open(Item('1', "localhost", server.port(), "/", "Start"));
    // The pointer itself is compared later, so a list that was freed and rebuilt with the same
    // contents should not pass for an untouched one.
    GopherItem* itemsBefore = Engine.CurrentItems;
    const int recentBefore = win::GetMenuItemCount(Recent());

    std::uint16_t port = server.port();
    if (!c.listening) {
        // This server lives only to the end of the block. Its port is one that was just free and
        // has no listener any more, so connecting to it is refused.
        ScriptedServer gone{Script()};
        port = gone.port();
    }
    // Read after the start page was fetched, because that fetch made a connection of its own.
    const int connectionsBefore = server.connectionCount();
    DirectoryPage* result = Open(Item(c.type, c.host, port));
    EXPECT_EQ(windows_.statusIds(), c.statuses);
    EXPECT_EQ(result, before);
    EXPECT_EQ(Engine.CurrentItems, itemsBefore);
    EXPECT_EQ(Engine.PageCounter, 1);
    EXPECT_EQ(win::GetMenuItemCount(Recent()), recentBefore);
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"Docs", "Read me"}));
    // Nothing resolved (no "Resolving host name..."), nothing connected.
    if (c.statuses.front() != kStatusResolving || !c.listening) {
        // Reached by the inline text, both missing dialogs and the refused connection. The
        // unresolvable host and the error type begin with the resolving text on a listening
        // server, so the count is not checked for them.
        EXPECT_EQ(server.connectionCount(), connectionsBefore);
    }
}

// The generator at the end turns each name into part of a test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, TransactionFailures,
    testing::Values(
        FailureCase{"UnresolvableHost",
                    '1',
                    "no-such-host.test",
                    true,
                    {kStatusResolving, kStatusHostNotFound}},
        FailureCase{"RefusedConnection",
                    '1',
                    "127.0.0.1",
                    false,
                    {kStatusResolving, kStatusConnecting, kStatusCannotConnect}},
        FailureCase{"InlineTextMakesNoConnection", 'i', "localhost", true, {kStatusNoData}},
        FailureCase{"ErrorTypeNotImplemented",
                    '3',
                    "localhost",
                    true,
                    {kStatusResolving, kStatusConnecting, kStatusNotImplemented}},
        // These windows have no dialog templates: a prompt that
        // cannot be shown is cancelled, before any connection.
        FailureCase{"PhoneBookWithoutItsDialog", '2', "localhost", true, {kStatusIdleBanner}},
        FailureCase{"SearchWithoutItsDialog", '7', "localhost", true, {kStatusIdleBanner}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the command line or a bookmark file can put in an item: a CR or LF
// would end the request line and start a second request.
TEST_F(Transaction, ALineBreakInTheHostOrSelectorSendsNothing) {
    struct Case {
        char type;
        const char* host;
        const char* selector;
    };
    // Covers CR LF, a lone LF and a lone CR, in the selector and in the host, over several item
    // types, so a check tied to one type or one character would not pass.
    const Case cases[] = {
        {'1', "localhost", "/a\r\n/etc/passwd"},
        {'1', "localhost", "/a\n"},
        {'0', "localhost", "\r"},
        {'9', "localhost", "/bin\nfile"},
        {'1', "localhost\r\n", "/"},
        {'8', "local\nhost", ""},
    };
    ScriptedServer server(Script().readRequest().send(kMenu));
    // A successful fetch first gives the loop an item list to compare with, and accounts for the
    // one connection and the one request expected at the end.
    ASSERT_NE(Open(Item('1', "localhost", server.port(), "/", "Start")), nullptr);
    GopherItem* itemsBefore = Engine.CurrentItems;
    for (const Case& c : cases) {
        Open(Item(c.type, c.host, server.port(), c.selector));
        // This is the only text: the item is turned down before the host is even looked up.
        EXPECT_EQ(windows_.statusIds(), std::vector<int>{kStatusLineBreakRefused})
            << c.host << c.selector;
        EXPECT_EQ(Engine.CurrentItems, itemsBefore);
    }
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.received(), std::vector<std::string>{"/\r\n"});
}

// The server resets the connection after "Receiving Data" shows and before
// the request goes out, so the send fails.
class UnsendableRequest : public Transaction {
  protected:
    // Opens an item whose request cannot be sent. The hook runs inside the status window's
    // procedure, so the engine waits in its status call, between connecting and sending, while the
    // server accepts and resets. The count of 0 picks the text shown before data arrives.
    DirectoryPage* OpenUnsendable(const char* display) {
        bool reset = false;
        windows_.onStatus = [&](int id, long count) {
            if (id == 32 && count == 0)
                reset = resetServer_.resetConnectedClient();
        };
        DirectoryPage* result =
            Open(Item('1', "localhost", resetServer_.port(), "/unsent", display));
        // The hook refers to the local variable reset, so it must be gone before this function
        // returns.
        windows_.onStatus = nullptr;
        EXPECT_TRUE(reset);
        // The receiving text is the last one: a failed send adds neither an error text nor the
        // idle banner.
        EXPECT_EQ(windows_.statuses,
                  (std::vector<StatusNote>{
                      {kStatusResolving, 0}, {kStatusConnecting, 0}, {kStatusReceiving, 0}}));
        return result;
    }

    ResetServer resetServer_;
};

TEST_F(UnsendableRequest, FirstPageIsFreedAndTheNextFetchTakesItsPlace) {
    EXPECT_EQ(OpenUnsendable("Lost"), nullptr);
    EXPECT_EQ(Engine.CurrentItems, nullptr);
    // The number of the lost page is given out again: the next page gets number 0 and with it id
    // 4, as if nothing had been opened before.
    EXPECT_EQ(Engine.PageCounter, 0);
    EXPECT_EQ(win::GetMenuItemCount(Recent()), 2) << "no entry names a page that is gone";

    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* page = Open(Item('1', "localhost", server.port(), "/", "Found"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->number, 0);
    EXPECT_EQ(win::GetMenuItemCount(Recent()), 3);
    EXPECT_EQ(win::GetMenuItemID(Recent(), 2), 4u);
    EXPECT_TRUE(win::GetMenuState(Recent(), 4, win::MF_BYCOMMAND) & win::MF_CHECKED);
    // Recent is still disabled, because the page found is again the first one in the history.
    EXPECT_TRUE(win::GetMenuState(windows_.menu, 4, win::MF_BYPOSITION) & win::MF_GRAYED);
}

TEST_F(UnsendableRequest, LaterPageStaysInTheChainAndTheRecentMenu) {
    ScriptedServer server(Script().readRequest().send(kMenu));
    DirectoryPage* first = Open(Item('1', "localhost", server.port(), "/", "Start"));
    GopherItem* itemsBefore = Engine.CurrentItems;

    // The result is the old page and its items stay on show, yet the unsent page remains linked
    // behind it. With no earlier page, as in the test above, it is freed instead.
    EXPECT_EQ(OpenUnsendable("Unsent"), first);
    EXPECT_EQ(Engine.CurrentItems, itemsBefore);
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"Docs", "Read me"}));
    DirectoryPage* unsent = first->nextPage;
    ASSERT_NE(unsent, nullptr);
    EXPECT_EQ(unsent->display, "Unsent");
    EXPECT_EQ(unsent->parent, first);
    EXPECT_EQ(unsent->number, 1);
    EXPECT_EQ(unsent->itemCount, 0);
    // Here the counter keeps the unsent page's number, so a further page would get number 2 and
    // not share id 5 with it.
    EXPECT_EQ(Engine.PageCounter, 2);
    EXPECT_EQ(win::GetMenuItemCount(Recent()), 4);
    EXPECT_EQ(win::GetMenuItemID(Recent(), 3), 5u);
    // The check mark sits on the unsent page although the transaction returned the first one.
    EXPECT_TRUE(win::GetMenuState(Recent(), 5, win::MF_BYCOMMAND) & win::MF_CHECKED);
}

// Whether the descriptor box was asked to repaint since it was last validated.
bool PendingRepaint(win::HWND box) {
    win::RECT update{};
    // Only a nonzero result counts, not the rectangle. Passing FALSE asks for no background erase,
    // so looking does not alter the pending state.
    return win::GetUpdateRect(box, &update, win::FALSE) != 0;
}

TEST_F(Transaction, ConnectOnlyModeConnectsClosesAndRepaintsTheDescriptorBox) {
    ScriptedServer server(Script().awaitClientClose());
    // Borrows the status bar's class, as the box only has to exist. It has to be visible, because
    // a hidden window does not collect areas to repaint.
    Shell.DescriptorBox =
        win::CreateWindow("EngineTestStatus", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 100, 100,
                          windows_.main, nullptr, nullptr, nullptr);
    // A newly shown window is already due for painting; clearing that first means that a repaint
    // seen later was asked for by the transaction.
    win::ValidateRect(Shell.DescriptorBox, nullptr);
    DirectoryPage* result =
        Open(Item('1', "localhost", server.port()), TransactionMode::ConnectOnly);
    // No page was current and this mode makes none, so the result is null and the counter stays at
    // 0.
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(windows_.statusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting}));
    // Also guards the index below: received() has an entry only once a connection was seen.
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(server.received()[0], "");
    EXPECT_EQ(Engine.PageCounter, 0);
    EXPECT_TRUE(PendingRepaint(Shell.DescriptorBox));

    // Cleared again, so the repaint left by the first half cannot be mistaken for one caused by
    // the inline text.
    win::ValidateRect(Shell.DescriptorBox, nullptr);
    Open(Item('i', "localhost", server.port()));
    EXPECT_FALSE(PendingRepaint(Shell.DescriptorBox)) << "inline text repaints nothing";
}

TEST_F(Transaction, SavingADirectoryAddsABookmarkAndSendsNothing) {
    ScriptedServer server(Script().awaitClientClose());
    DirectoryPage* result = Open(Item('1', "localhost", server.port(), "/keep", "Keep me"),
                                 TransactionMode::Open, SaveMode::Keep);
    EXPECT_EQ(result, nullptr);
    // The connection is still made when saving, but no receiving text follows: the bookmark is
    // added in place of the request.
    EXPECT_EQ(windows_.statusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting,
                                                      kStatusBookmarkAdded, kStatusIdleBanner}));
    ASSERT_EQ(Shell.BookmarkCount, 1);
    // The saved item is behind the list's first node, which is no bookmark and is not in the
    // count.
    EXPECT_EQ(Shell.BookmarkList->next->display(), "Keep me");
    ASSERT_TRUE(server.waitForConnections(1, 2s));
    EXPECT_EQ(server.received()[0], "");
}

// A reset is no end of the listing: what arrived stays, said to be partial,
// without the line it cut.
TEST_F(Transaction, AResetMidListingKeepsThePartialListingAndSaysItIsIncomplete) {
    // Two full lines of 20 bytes and 5 bytes of a third. The status reports all 45 bytes received,
    // while only the two complete lines become items.
    const std::string partial = "1A\t/a\tlocalhost\t70\r\n1B\t/b\tlocalhost\t70\r\n1C\t/c";
    ScriptedServer server(Script().readRequest().send(partial).pause(200ms).reset());
    DirectoryPage* page = Open(Item('1', "localhost", server.port(), "/big", "Big"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windows_.statuses.back(),
              (StatusNote{kStatusDataIncomplete, static_cast<long>(partial.size())}));
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(page->itemCount, 2);
}

TEST_F(Transaction, CancelMidListingKeepsThePartialListing) {
    const std::string partial = "1A\t/a\tlocalhost\t70\r\n1B\t/b\tlocalhost\t70\r\n";
    // After the two lines the server neither sends nor closes, so the second receive can end only
    // through the cancel.
    ScriptedServer server(Script().readRequest().send(partial).stall());
    // Counts the cursor steps, one before each receive. The first receive returns the 40 bytes;
    // posting the cancel before that one could stop the transfer with nothing listed.
    int receives = 0;
    windows_.onBusyCursor = [&](int code) {
        // Before the second receive, which waits: the hook delivers the click.
        if (code == kBusyCursorNextFrame && ++receives == 2)
            windows_.postToMain();
    };
    windows_.onPosted = [] {
        // Shows that the posted message is dispatched from within the blocking receive. That is
        // why the cancel is posted and not called from the cursor hook, which runs before the
        // receive begins.
        EXPECT_TRUE(win::WSAIsBlocking());
        CancelTransfer();
    };
    DirectoryPage* page = Open(Item('1', "localhost", server.port(), "/big", "Big"));
    ASSERT_NE(page, nullptr);
    const long partialBytes = static_cast<long>(partial.size());
    // The list ends with the canceled text; an idle banner after it would wipe it from the status
    // bar.
    EXPECT_EQ(windows_.statuses, (std::vector<StatusNote>{{kStatusResolving, 0},
                                                          {kStatusConnecting, 0},
                                                          {kStatusReceiving, 0},
                                                          {kStatusReceiving, partialBytes},
                                                          {kStatusCanceled, 0}}))
        << "the cancel's text stays up";
    EXPECT_EQ(CurrentDisplays(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(page->itemCount, 2);
    // The blocking call has ended by the time the transaction returns, so the next fetch can
    // start.
    EXPECT_FALSE(win::WSAIsBlocking());
}

}  // namespace
