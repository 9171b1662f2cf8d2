// The Gopher+ exchanges against a scripted loopback server: the attribute
// request and the lists its reply leaves, a plain server's answer read no
// further than its first block, and an item fetched again as a view.
#include "engine/gopher_plus_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/transaction.h"
#include "gopher/attribute_text.h"
#include "resources/resource_ids.h"
#include "tests/engine/document_fixture.h"
#include "tests/support/scripted_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Script;
using testsupport::ScriptedServer;

// A reply as pygopherd sends it for a text, cut so that a CR LF pair is
// split between two sends.
const std::string kAttributeReplyStart =
    "+-2\r\n"
    "+INFO: 0Read me\t/docs/readme\tlocalhost\t70\t+\r\n"
    "+ADMIN:\r\n"
    " Admin: Burrow Keeper <keeper@localhost>\r";
const std::string kAttributeReplyRest =
    "\n Mod-Date: Tue Dec 22 09:49:55 2026 <20261222094955>\r\n"
    "+VIEWS:\r\n"
    " text/plain: <1k>\r\n"
    " application/postscript: <3k>\r\n"
    "+ABSTRACT:\r\n"
    " A short abstract.\r\n";

// Copies the texts of one list out of the global Engine. The loop stops at the node whose next is
// null, so that last node is not returned, and a null head gives an empty vector.
std::vector<std::string> Lines(AttributeBlock block) {
    std::vector<std::string> lines;
    for (const AttributeLine* node = Engine.Attributes[block]; node && node->next;
         node = node->next)
        lines.emplace_back(node->text.view());
    return lines;
}

// Stricter than Lines() being empty: a list made of a single node gives no lines there but still
// has a head, and fails here.
bool NoLists() {
    for (const AttributeLine* head : Engine.Attributes.heads) {
        if (head)
            return false;
    }
    return true;
}

class GopherPlusRequest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // Gives plain texts a program to open with, so a fetched view can be seen as a launch and
        // takes the TXT extension.
        UseAssociation("TXT", '0', "notepad.exe");
    }
    void TearDown() override {
        // The lists hang on the global Engine, so they are released here rather than left for the
        // next test to find.
        ReleaseAttributeLists(Engine.Attributes);
        DocumentTest::TearDown();
    }

    // Runs one transaction in Attributes mode with no current page. The records are cleared first,
    // so StatusIds() covers this request alone. The copy is released at the end; results are read
    // from Engine and windows_, not from the item.
    void RequestAttributesOf(const GopherItem& item) {
        windows_.clearRecords();
        GopherItem* copy = CopyGopherItem(item);
        GopherTransaction(nullptr, copy, TransactionMode::Attributes, SaveMode::View,
                          ReuseMode::NewPage);
        ReleaseItemList(copy);
    }

    // Drops the page that FetchView returns, so it suits views that end in a file. The directory
    // test calls FetchView itself because it has a page to check and release.
    void FetchViewOf(const GopherItem& item, std::string_view view, SaveMode save) {
        windows_.clearRecords();
        GopherItem* copy = CopyGopherItem(item);
        FetchView(nullptr, copy, view, save);
        ReleaseItemList(copy);
    }
};

TEST_F(GopherPlusRequest, AttributeReplyFillsTheFourListsAndNamesTheItem) {
    // The pause keeps the two sends apart, so the client meets the CR at the end of one receive
    // and its LF at the start of the next.
    ScriptedServer server(
        Script().readRequest().send(kAttributeReplyStart).pause(20ms).send(kAttributeReplyRest));
    RequestAttributesOf(Item('0', "Read me", server.port(), "/docs/readme"));

    EXPECT_EQ(server.received(), (std::vector<std::string>{"/docs/readme\t!\r\n"}));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusIdleBanner}));
    EXPECT_EQ(Engine.DialogText.view(), "Read me");
    // The TABs of the reply line are stored as '#': "0Read me", TAB, "/docs/readme" becomes "0Read
    // me#/docs/readme".
    EXPECT_EQ(Lines(AttributeBlock::Info),
              (std::vector<std::string>{"0Read me#/docs/readme#localhost#70#+"}));
    // The space that begins each line inside a block is gone from the stored text.
    EXPECT_EQ(Lines(AttributeBlock::Admin),
              (std::vector<std::string>{"Admin: Burrow Keeper <keeper@localhost>",
                                        "Mod-Date: Tue Dec 22 09:49:55 2026 <20261222094955>"}));
    EXPECT_EQ(Lines(AttributeBlock::Views),
              (std::vector<std::string>{"text/plain: <1k>", "application/postscript: <3k>"}));
    EXPECT_EQ(Lines(AttributeBlock::Abstract), (std::vector<std::string>{"A short abstract."}));
}

// A reset before the terminating line: what came is listed, said to be partial.
TEST_F(GopherPlusRequest, AReplyTheConnectionBrokeOffListsWhatCameAndSaysSo) {
    // The pause gives the client time to read the first part before the reset arrives, so the
    // failure falls on a later receive.
    ScriptedServer server(Script().readRequest().send(kAttributeReplyStart).pause(200ms).reset());
    RequestAttributesOf(Item('0', "Read me", server.port(), "/docs/readme"));
    ASSERT_FALSE(windows_.statuses.empty());
    // The count is that of the bytes received, including the start of the ADMIN block whose line
    // was cut before its LF.
    EXPECT_EQ(windows_.statuses.back(),
              (StatusNote{kStatusDataIncomplete, static_cast<long>(kAttributeReplyStart.size())}));
    EXPECT_EQ(Lines(AttributeBlock::Info),
              (std::vector<std::string>{"0Read me#/docs/readme#localhost#70#+"}));
}

TEST_F(GopherPlusRequest, EmptySelectorSendsTabBangAlone) {
    ScriptedServer server(
        Script().readRequest().send("+-2\r\n+INFO: 1Top\t\tlocalhost\t70\t+\r\n"));
    RequestAttributesOf(Item('1', "Top", server.port(), ""));
    EXPECT_EQ(server.received(), (std::vector<std::string>{"\t!\r\n"}));
    // The empty selector keeps its place between two separators, hence the double '#'.
    EXPECT_EQ(Lines(AttributeBlock::Info), (std::vector<std::string>{"1Top##localhost#70#+"}));
}

// The server would go on sending the document until the client hangs up:
// the request returns only because the client closed after the first block.
TEST_F(GopherPlusRequest, PlainServerIsReadNoFurtherThanItsFirstBlock) {
    // The filler is as long as the 500-byte blocks that the listing tests count, so the +VIEWS
    // lines come after the first block. A client that read on would hang on the stalled server or
    // leave a Views list.
    ScriptedServer server(
        Script().readRequest().send(std::string(500, 'x') + "\n+VIEWS:\n text/plain\n").stall());
    RequestAttributesOf(Item('0', "Big file", server.port(), "/big.bin"));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusNotGopherPlus}));
    EXPECT_TRUE(NoLists());
}

TEST_F(GopherPlusRequest, ErrorReplyListsNothingAndSaysTheItemIsNotAvailable) {
    // The +VIEWS block after the error is bait: a reader that overlooked the leading "--" would
    // build a list from it, and NoLists() would fail.
    ScriptedServer server(Script().readRequest().send(
        "--1\r\n1 Item is not available\r\n+VIEWS:\r\n text/plain\r\n"));
    RequestAttributesOf(Item('0', "Gone", server.port(), "/gone"));
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusItemNotAvailable}));
    EXPECT_TRUE(NoLists());
}

TEST_F(GopherPlusRequest, ANewRequestReleasesTheListsOfTheLastOne) {
    ScriptedServer server(Script().readRequest().send(kAttributeReplyStart + kAttributeReplyRest));
    RequestAttributesOf(Item('0', "Read me", server.port(), "/docs/readme"));
    // Without this check the last expectation would also pass if the first request had left no
    // lists to release.
    ASSERT_FALSE(NoLists());
    // This reply starts with neither '+' nor '-', so it counts as a plain server's answer and
    // brings no new lists that could hide the old ones.
    server.setScript(Script().readRequest().send("Not a Gopher+ server\r\n"));
    RequestAttributesOf(Item('0', "Read me", server.port(), "/docs/readme"));
    EXPECT_TRUE(NoLists());
}

TEST_F(GopherPlusRequest, TextViewIsAskedForWithItsSuffixAndKeptWithoutTheHeader) {
    const std::string document = "The document itself.\r\nSecond line.\r\n";
    // The document has 22 + 14 = 36 bytes, so the header line is "+36". The saved file must hold
    // just those 36 bytes.
    ScriptedServer server(
        Script().readRequest().send("+" + std::to_string(document.size()) + "\r\n" + document));
    FetchViewOf(Item('0', "Read me", server.port(), "/docs/readme"), "text/plain", SaveMode::View);

    EXPECT_EQ(server.received(), (std::vector<std::string>{"/docs/readme\t+text/plain\r\n"}));
    // The file name comes from the item's title with the space turned into an underscore, plus the
    // extension of the association made in SetUp().
    const std::string path = Downloads() + "/Read_me.TXT";
    EXPECT_TRUE(ReadFile(path) == document) << ReadFile(path);
    EXPECT_EQ(WaitForLaunches(1), (std::vector<std::vector<std::string>>{{path}}));
    EXPECT_TRUE(Engine.RequestedView.empty()) << "the next fetch asks for the item itself";
}

TEST_F(GopherPlusRequest, ErrorReplyToAViewLeavesNoFileAndStartsNothing) {
    ScriptedServer server(Script().readRequest().send("--1\r\n1 No such view\r\n"));
    FetchViewOf(Item('0', "Read me", server.port(), "/docs/readme"), "text/plain", SaveMode::View);
    EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                             kStatusItemNotAvailable}));
    EXPECT_TRUE(fs::is_empty(Downloads()));
    EXPECT_TRUE(Launches().empty());
}

TEST_F(GopherPlusRequest, DirectoryViewCarriesTheViewSuffixOnly) {
    ScriptedServer server(
        Script().readRequest().send("+-1\r\n0Inside\t/dir/in\tlocalhost\t70\t+\r\n.\r\n"));
    GopherItem dir = Item('1', "Dir", server.port(), "/dir");
    // On a plain fetch this flag makes the request end in TAB "+". With a view named, the request
    // must carry one suffix, not both.
    dir.gopherPlus = 1;
    windows_.clearRecords();
    GopherItem* copy = CopyGopherItem(dir);
    DirectoryPage* page = FetchView(nullptr, copy, "application/gopher+-menu", SaveMode::View);
    ReleaseItemList(copy);
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/dir\t+application/gopher+-menu\r\n"}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gopherPlus, 1);
    ASSERT_NE(Engine.CurrentItems, nullptr);
    EXPECT_EQ(Engine.CurrentItems->display().view(), "Inside");
    // This page did not go through a helper that stores or frees it, so the test releases the
    // items and the page itself. The pointer is set to null so that no later cleanup follows the
    // freed list.
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = nullptr;
    ReleasePageChain(page);
}

// A name that would end the request early, or start another, is not sent.
TEST_F(GopherPlusRequest, ViewNameThatWouldBreakTheRequestFetchesNothing) {
    // The reply is there only to be noticed: a client that did connect would receive data instead
    // of failing in some unrelated way.
    ScriptedServer server(Script().readRequest().send("+5\r\nnever"));
    for (const char* name : {"text\tplain", "text/plain\r\n/other", "text\nplain"}) {
        FetchViewOf(Item('0', "Read me", server.port(), "/docs/readme"), name, SaveMode::View);
        // The idle banner alone, without the resolving text, shows that the name is refused before
        // host lookup. Each pass clears the records, so every name is judged by itself.
        EXPECT_EQ(StatusIds(), (std::vector<int>{kStatusIdleBanner})) << name;
    }
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_TRUE(Launches().empty());
}

}  // namespace
