/*
 * Feeds Gopher+ attribute replies to AttributeReplyParser and checks the final status and the four
 * line lists. Parse sends a reply through FeedBlocks into feed(), takes the lists, renders each as
 * one string and releases the nodes, so the tests compare plain strings. A table covers line
 * endings, block names and cut lines. Separate tests cover block boundaries, the two reading
 * limits and the handing over of the lists. The number of blocks is recorded as well, because it
 * shows how soon feed() returned false.
 */
#include "gopher/attribute_reply_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/gopher/block_feeder.h"

namespace {

// A list as its node texts joined by '|' (so "A|B|" is two lines and the
// trailing empty node), or "-" when the reply had no such block.
std::string Render(const AttributeLine* head) {
    // A null head means the block never came. A block holding just its empty node renders as ""
    // instead, so the two stay distinct.
    if (!head)
        return "-";
    std::string text;
    for (const AttributeLine* node = head; node; node = node->next) {
        text += node->text.view();
        if (node->next)
            text += '|';
    }
    return text;
}

// Owns copies of everything, so it stays valid after the nodes are released.
struct Parsed {
    AttributeReplyStatus status;
    std::array<std::string, 4> lists;  // INFO, ADMIN, VIEWS, ABSTRACT
    int blocks;
};

// With no pieces the reply goes in blocks of 500 bytes. The status is read after take(), so it has
// to survive the handing over of the lists.
Parsed Parse(const std::string& reply, const std::vector<int>& pieces = {}) {
    AttributeReplyParser parser;
    const int blocks =
        FeedBlocks(reply, pieces, [&](std::string_view block) { return parser.feed(block); });
    AttributeLists lists = parser.take();
    Parsed parsed{parser.status(), {}, blocks};
    for (std::size_t b = 0; b < kAttributeBlockCount; ++b)
        parsed.lists[b] = Render(lists.heads[b]);
    // Must follow the rendering above, which reads the nodes.
    ReleaseAttributeLists(lists);
    return parsed;
}

// Uses all four blocks and both ways of giving a first line: INFO has it after the colon, the
// others on the next line. The closing "." becomes a node of the last block, so ABSTRACT ends in
// ".|".
const std::string kTypicalReply =
    "+-1\r\n"
    "+INFO: 0About this\t/about\texample.org\t70\t+\r\n"
    "+ADMIN:\r\n"
    " Admin: Pat Doe <pat@example.org>\r\n"
    " Mod-Date: <19931007120000>\r\n"
    "+VIEWS:\r\n"
    " Text/plain: <2k>\r\n"
    "+ABSTRACT:\r\n"
    " A short abstract.\r\n"
    ".\r\n";

// One table row. Its name becomes part of the test name, so it may hold only letters, digits and
// underscores and must be unique.
struct AttributeCase {
    const char* name;
    std::string reply;
    std::vector<int> pieces;
    AttributeReplyStatus status;
    std::array<std::string, 4> lists;
};

using S = AttributeReplyStatus;

// Replies without a "." line end in Reading, however complete their lists look, while those with
// one end in Complete. Each list that exists ends in '|' because of the empty node after its last
// line. The leading blank of a line is dropped and a tab shows as '#', so " Two\tcolumns" gives
// "Two#columns|". An unknown name leaves the current block open, but an over-long one deselects
// it, so "lost" lands nowhere.
const AttributeCase kCases[] = {
    {"TypicalReply",
     kTypicalReply,
     {},
     S::Complete,
     {"0About this#/about#example.org#70#+|",
      "Admin: Pat Doe <pat@example.org>|Mod-Date: <19931007120000>|", "Text/plain: <2k>|",
      "A short abstract.|.|"}},
    {"ThreeViewLines",
     "+-1\r\n+VIEWS:\r\n Text/plain: <2k>\r\n Text/html: <3k>\r\n application/pdf: <40k>\r\n",
     {},
     S::Reading,
     {"-", "-", "Text/plain: <2k>|Text/html: <3k>|application/pdf: <40k>|", "-"}},
    {"EmbeddedTabShownAsHash",
     "+-1\r\n+ABSTRACT:\r\n Two\tcolumns\r\n",
     {},
     S::Reading,
     {"-", "-", "-", "Two#columns|"}},
    {"BlankLinesMakeNoEmptyNodeInside",
     "+-1\r\n+ADMIN:\r\n Admin: A\r\n\r\n\r\n Mod-Date: B\r\n",
     {},
     S::Reading,
     {"-", "Admin: A|Mod-Date: B|", "-", "-"}},
    {"CrLfSplitAcrossBlocks",
     "+-1\r\n+VIEWS:\r\n Text/plain\r\n Text/html\r\n",
     {23, 500},
     S::Reading,
     {"-", "-", "Text/plain|Text/html|", "-"}},
    {"LfOnlyLines",
     "+-1\n+VIEWS:\n Text/plain\n Text/html\n.\n",
     {},
     S::Complete,
     {"-", "-", "Text/plain|Text/html|.|", "-"}},
    {"TerminatorIsTheLastBlocksLastLine",
     "+-1\r\n+VIEWS:\r\n Text/plain\r\n.\r\n+ABSTRACT:\r\n Not read\r\n",
     {},
     S::Complete,
     {"-", "-", "Text/plain|.|", "-"}},
    {"ErrorReplyListsNothing",
     "--1\r\n1 Pat <pat@example.org>\r\n Item is not available\r\n",
     {},
     S::ErrorReply,
     {"-", "-", "-", "-"}},
    {"PlainServerStopsAtOnce",
     "This is the document itself.\r\n+INFO: 0x\tx\tx\t70\r\n",
     {},
     S::NotGopherPlus,
     {"-", "-", "-", "-"}},
    {"EmptyReply", "", {}, S::Reading, {"-", "-", "-", "-"}},
    {"TextAfterNameColonIsTheFirstLine",
     "+-1\r\n+VIEWS: Text/plain: <1k>\r\n Text/html: <2k>\r\n",
     {},
     S::Reading,
     {"-", "-", "Text/plain: <1k>|Text/html: <2k>|", "-"}},
    {"UnknownBlockContinuesTheBlockBefore",
     "+-1\r\n+ABSTRACT:\r\n First\r\n+ASK:\r\n Ask: Name?\r\n",
     {},
     S::Reading,
     {"-", "-", "-", "First|Ask: Name?|"}},
    {"TextBeforeAnyBlockIsDropped",
     "+-1\r\n Stray line\r\n+FOO: bar\r\n+INFO: 1Dir\r\n",
     {},
     S::Reading,
     {"1Dir|", "-", "-", "-"}},
    {"NameWithoutColonEndsAtItsLine",
     "+-1\r\n+VIEWS\r\n+ADMIN:\r\n Admin: A\r\n",
     {},
     S::Reading,
     {"-", "Admin: A|", "-", "-"}},
    {"OverLongNameSelectsNothing",
     "+-1\r\n+ABSTRACTABSTRACTABSTRACT:\r\n lost\r\n+INFO: kept\r\n",
     {},
     S::Reading,
     {"kept|", "-", "-", "-"}},
    {"OverLongLineKeeps127AndSkipsTheRest",
     "+-1\r\n+ABSTRACT:\r\n " + std::string(127, 'a') + std::string(60, 'b') + "\r\n next\r\n",
     {},
     S::Reading,
     {"-", "-", "-", std::string(127, 'a') + "|next|"}},
    {"ClosedMidLineKeepsThePartialLine",
     "+-1\r\n+VIEWS:\r\n Text/plain\r\n Text/ht",
     {},
     S::Reading,
     {"-", "-", "Text/plain|Text/ht|", "-"}},
};

void PrintTo(const AttributeCase& c, std::ostream* out) {
    *out << c.name;
}

class AttributeReplies : public testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeReplies, ParseIntoTheFourLists) {
    const AttributeCase& c = GetParam();
    const Parsed parsed = Parse(c.reply, c.pieces);
    EXPECT_EQ(parsed.status, c.status);
    EXPECT_EQ(parsed.lists, c.lists);
}

INSTANTIATE_TEST_SUITE_P(Replies, AttributeReplies, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reply is shorter than 500 bytes, so the reference run gets it in one block and each later
// run in exactly two. Cuts inside a name, a CR LF pair or the closing line must all give the same
// result.
TEST(AttributeReplyParser, EveryBlockBoundaryGivesTheSameLists) {
    const Parsed whole = Parse(kTypicalReply);
    ASSERT_EQ(whole.status, S::Complete);
    for (int cut = 1; cut < static_cast<int>(kTypicalReply.size()); ++cut) {
        const Parsed split = Parse(kTypicalReply, {cut, 500});
        EXPECT_EQ(split.lists, whole.lists) << "cut after byte " << cut;
        EXPECT_EQ(split.status, S::Complete) << "cut after byte " << cut;
    }
}

// The 2000 bytes would fill four blocks. A count of 1 shows that the first was enough to turn the
// reply down.
TEST(AttributeReplyParser, NonGopherPlusReplyAsksForNoSecondBlock) {
    const Parsed parsed = Parse(std::string(2000, 'x'));
    EXPECT_EQ(parsed.status, S::NotGopherPlus);
    EXPECT_EQ(parsed.blocks, 1);
}

TEST(AttributeReplyParser, StopsAfterAThousandLinesKeepingThem) {
    std::string reply = "+-1\r\n+ABSTRACT:\r\n";
    for (int i = 0; i < 1200; ++i)
        reply += " line " + std::to_string(i) + "\r\n";
    const Parsed parsed = Parse(reply);
    EXPECT_EQ(parsed.status, S::LimitReached);
    // The header and the name line count among the thousand.
    const std::string& abstract = parsed.lists[3];
    // 1000 lines less those two leave 998, numbered 0 to 997. With the empty node that makes 999
    // nodes and so 998 separators.
    EXPECT_EQ(std::count(abstract.begin(), abstract.end(), '|'), 998);
    EXPECT_NE(abstract.find("|line 997|"), std::string::npos);
    EXPECT_EQ(abstract.find("line 998"), std::string::npos);
    // The reply has 26 full blocks. A lower count shows that reading stopped at the limit and did
    // not run to the end.
    EXPECT_LT(parsed.blocks, static_cast<int>(reply.size() / 500));
}

TEST(AttributeReplyParser, StopsAfter64KiBKeepingWhatCame) {
    // 200-byte lines: the limit falls inside the 328th, which is kept cut.
    std::string reply = "+-1\r\n+ABSTRACT:\r\n";
    // The 17 bytes before the first long line count towards the limit, so they enter the sum
    // below.
    const std::size_t header = reply.size();
    for (int i = 0; i < 500; ++i)
        reply += " " + std::string(197, static_cast<char>('a' + i % 26)) + "\r\n";
    const Parsed parsed = Parse(reply);
    EXPECT_EQ(parsed.status, S::LimitReached);
    // Rounds up: 65536 bytes need 132 blocks, since 131 blocks carry only 65500.
    EXPECT_EQ(parsed.blocks, static_cast<int>((64 * 1024 + 499) / 500));
    // (65536 - 17) / 200 gives 327 whole lines, and the limit falls 119 bytes into the next. The
    // cut line adds one node, so 328 separators are expected.
    const std::size_t whole = (64 * 1024 - header) / 200;
    const std::string& abstract = parsed.lists[3];
    EXPECT_EQ(static_cast<std::size_t>(std::count(abstract.begin(), abstract.end(), '|')),
              whole + 1);
}

// take() passes ownership to the caller and leaves the parser without the list, so a second call
// cannot return nodes that someone else will release. The release also sets the heads to null,
// which the loop checks.
TEST(AttributeReplyParser, ListsTakenOnceAndEmptyAfter) {
    AttributeReplyParser parser;
    parser.feed(kTypicalReply);
    AttributeLists first = parser.take();
    AttributeLists second = parser.take();
    EXPECT_NE(first[AttributeBlock::Views], nullptr);
    EXPECT_EQ(second[AttributeBlock::Views], nullptr);
    ReleaseAttributeLists(first);
    for (const AttributeLine* head : first.heads)
        EXPECT_EQ(head, nullptr);
}

}  // namespace
