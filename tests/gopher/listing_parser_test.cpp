/*
 * Tests how the bytes of a reply become a linked list of items, whatever the size of the blocks
 * they arrive in. A ChunkedSource hands out the reply in pieces, a ReplyReader reads from it, and
 * the Parse helpers run the header reader and then the listing or error parser. They turn the list
 * into plain rows, check its links and free it, so that most tests compare values only. Further
 * tests cover failed receives, a very long listing and field lengths around the parser's word
 * sizes.
 */
#include "gopher/listing_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gopher/reply_header.h"
#include "tests/gopher/chunked_source.h"

namespace {

// A copy of an item's data that outlives the list and can be compared and printed as a whole.
struct Row {
    int index;
    char type;
    std::string display;
    std::string selector;
    std::string host;
    int port;
    int gopherPlus;

    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.index << " '" << row.type << "' \"" << row.display << "\" \""
               << row.selector << "\" \"" << row.host << "\" " << row.port << " +" << row.gopherPlus
               << "}";
}

struct Parsed {
    std::vector<Row> rows;
    int count;
    bool complete;
    bool gopherPlus;
};

Parsed Parse(ReplySource& source) {
    ReplyReader reader(source);
    ReplyHeaderKind header;
    // The header is read first and through the same reader, since its kind selects the parser,
    // which goes on from where the header ended. A reply without a header must lose none of its
    // first line here.
    ReadReplyHeader(reader, &header);
    Listing listing =
        header == ReplyHeaderKind::Error ? ParseErrorReply(reader) : ParseListing(reader);
    Parsed parsed{{}, listing.count, listing.complete, listing.gopherPlus};
    const GopherItem* previous = nullptr;
    for (const GopherItem* item = listing.items; item; item = item->next) {
        EXPECT_EQ(item->previous, previous) << "back link of item " << item->index;
        previous = item;
        // The strings are copied out because the items behind the views are released below.
        parsed.rows.push_back({item->index, item->type, std::string(item->display().view()),
                               std::string(item->selector().view()),
                               std::string(item->host().view()), item->port, item->gopherPlus});
    }
    EXPECT_EQ(listing.last, previous) << "the listing's last item";
    ReleaseItemList(listing.items);
    return parsed;
}

Parsed Parse(const std::string& bytes, std::vector<int> pieces = {}) {
    ChunkedSource source(bytes, std::move(pieces));
    return Parse(source);
}

struct ListingCase {
    const char* name;
    std::string reply;
    // Block sizes in order. {11, 500} ends the first block of CrLfSplitAcrossBlocks right between
    // CR and LF, and {9, 1, 500} cuts the port 7070 after its first and its second digit.
    std::vector<int> pieces;
    std::vector<Row> rows;
    // True when the terminating '.' line arrived or the reply was a Gopher+ error; a listing that
    // just ends gives false.
    bool complete;
};

const std::string kDisplay150(150, 'd');
const std::string kHost120(120, 'h');

// PortCutTo16Bits gives 70000 - 65536 = 4464. PortKeepsFirstNineCharacters reads 000000070 from
// 0000000701234 and so gives 70. A listing without items still gets one row of type '3', so its
// count is 1, and the complete flag tells an empty listing from a reply with no bytes. In an error
// reply the line after the header holds a code and a contact, and the contact is shown only if no
// message follows.
const ListingCase kCases[] = {
    {"GopherPlusField",
     "1Dir\t/d\thost\t70\r\n0Doc\t/x\thost\t70\t+\r\n.\r\n",
     {},
     {{0, '1', "Dir", "/d", "host", 70, 0}, {1, '0', "Doc", "/x", "host", 70, 1}},
     true},
    {"EmptySelector", "1Dir\t\thost\t70\r\n.\r\n", {}, {{0, '1', "Dir", "", "host", 70, 0}}, true},
    {"EmptyHostKeepsSelector",
     "1Dir\t/sel\t\t71\r\n.\r\n",
     {},
     {{0, '1', "Dir", "/sel", "", 71, 0}},
     true},
    {"EmptyListing", ".\r\n", {}, {{0, '3', "(empty directory)", "", "", 0, 0}}, true},
    {"CrLfSplitAcrossBlocks",
     "1A\t/a\th\t70\r\n1B\t/b\th\t70\r\n.\r\n",
     {11, 500},
     {{0, '1', "A", "/a", "h", 70, 0}, {1, '1', "B", "/b", "h", 70, 0}},
     true},
    {"LineSplitInsidePort",
     "1A\t/a\th\t7070\r\n.\r\n",
     {9, 1, 500},
     {{0, '1', "A", "/a", "h", 7070, 0}},
     true},
    {"PortFollowedByBlank", "1A\t/a\th\t70 \r\n.\r\n", {}, {{0, '1', "A", "/a", "h", 70, 0}}, true},
    {"PortWithLeadingBlankAndSign",
     "1A\t/a\th\t +70\r\n.\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}},
     true},
    {"PortCutTo16Bits", "1A\t/a\th\t70000\r\n.\r\n", {}, {{0, '1', "A", "/a", "h", 4464, 0}}, true},
    {"PortKeepsFirstNineCharacters",
     "1A\t/a\th\t0000000701234\r\n.\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}},
     true},
    {"OverLongFieldsCutLaterFieldsParse",
     "1" + kDisplay150 + "\t/s\t" + kHost120 + "\t70\t+\r\n.\r\n",
     {},
     {{0, '1', std::string(99, 'd'), "/s", std::string(99, 'h'), 70, 1}},
     true},
    {"NulEndsAFieldTheRestOfTheLineParses",
     std::string("1Di\0r\t/s\0el\th\0ost\t70\t+\r\n0Doc\t/d\th\t71\r\n.\r\n", 41),
     {},
     {{0, '1', "Di", "/s", "h", 70, 1}, {1, '0', "Doc", "/d", "h", 71, 0}},
     true},
    {"GopherPlusFieldMustStartWithPlus",
     "1A\t/a\th\t70\t\t+\r\n1B\t/b\th\t70\tx+\tmore\r\n1C\t/c\th\t70\t+\textra\t\r\n.\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0},
      {1, '1', "B", "/b", "h", 70, 0},
      {2, '1', "C", "/c", "h", 70, 1}},
     true},
    {"LfOnlyLines",
     "1A\t/a\th\t70\n9Bin\t/b\th\t70\n.\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}, {1, '9', "Bin", "/b", "h", 70, 0}},
     true},
    {"BlankLinesMakeNoItems",
     "1A\t/a\th\t70\r\n\r\n\n1B\t/b\th\t70\r\n.\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}, {1, '1', "B", "/b", "h", 70, 0}},
     true},
    {"MissingTerminatingLine",
     "1A\t/a\th\t70\r\n1B\t/b\th\t70\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}, {1, '1', "B", "/b", "h", 70, 0}},
     false},
    {"ClosedMidLineKeepsWhatArrived",
     "1A\t/a\th\t70\r\n1B\t/b",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}, {1, '1', "B", "/b", "", 0, 0}},
     false},
    {"FifthFieldWithoutPlusIsIgnored",
     "1A\t/a\th\t70\t?\textra\r\n.\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}},
     true},
    {"InfoLineWithoutTabs", "iJust text\r\n.\r\n", {}, {{0, 'i', "Just text", "", "", 0, 0}}, true},
    {"NothingAfterTerminatorIsRead",
     "1A\t/a\th\t70\r\n.\r\n1Junk\t/j\th\t70\r\n",
     {},
     {{0, '1', "A", "/a", "h", 70, 0}},
     true},
    {"NoBytesAtAll", "", {}, {{0, '3', "(empty directory)", "", "", 0, 0}}, false},
    {"GopherPlusDataHeaderSkipped",
     "+-1\r\n1A\t/a\th\t70\t+\r\n.\r\n",
     {2, 500},
     {{0, '1', "A", "/a", "h", 70, 1}},
     true},
    {"GopherPlusErrorReplyShowsItsMessage",
     "--2\r\n1 Admin <a@b>\r\n'/x' does not exist\r\n",
     {},
     {{0, '3', "'/x' does not exist", "", "", 0, 0}},
     true},
    {"GopherPlusErrorReplyWithoutMessageShowsItsContact",
     "--1\r\n1 Admin <a@b>\r\n",
     {},
     {{0, '3', "Admin <a@b>", "", "", 0, 0}},
     true},
};

void PrintTo(const ListingCase& c, std::ostream* out) {
    *out << c.name;
}

class ListingShapes : public testing::TestWithParam<ListingCase> {};

TEST_P(ListingShapes, ParseAsExpected) {
    const ListingCase& c = GetParam();
    Parsed parsed = Parse(c.reply, c.pieces);
    EXPECT_EQ(parsed.rows, c.rows);
    EXPECT_EQ(parsed.count, static_cast<int>(c.rows.size()));
    EXPECT_EQ(parsed.complete, c.complete);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Listings, ListingShapes, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListingParser, ListingFlagFollowsAnyGopherPlusLine) {
    EXPECT_TRUE(Parse("1A\t/a\th\t70\r\n1B\t/b\th\t70\t+\r\n.\r\n").gopherPlus);
    EXPECT_FALSE(Parse("1A\t/a\th\t70\r\n.\r\n").gopherPlus);
}

TEST(ListingParser, EveryBlockBoundaryGivesTheSameItems) {
    const std::string reply =
        "1Dir\t/d\thost\t70\r\n0Doc\t\thost\t7070\t+\n"
        "iInfo\tfake\t(NULL)\t0\r\n.\r\n";
    const Parsed whole = Parse(reply);
    // Without this check, two parses that both gave nothing would compare as equal.
    ASSERT_EQ(whole.rows.size(), 3u);
    // The second block of 500 takes all that is left, so each round has exactly one cut.
    for (int cut = 1; cut < static_cast<int>(reply.size()); ++cut) {
        const Parsed split = Parse(reply, {cut, 500});
        EXPECT_EQ(split.rows, whole.rows) << "cut after byte " << cut;
        EXPECT_TRUE(split.complete) << "cut after byte " << cut;
    }
}

// Lines that blocks of every size cut once or many times: one longer than
// its fields keep, one too long to be kept whole while it is cut (its
// fields are gathered as they come), one with a NUL after the cut and one
// ended by LF alone.
TEST(ListingParser, LinesCutByBlocksOfAnySizeGiveTheirItems) {
    const std::string display(150, 'd');
    const std::string selector(600, 's');
    const std::string huge(3000, 'x');
    // The length 21 keeps the NUL inside the third line; a plain literal would end there. The huge
    // selector is cut to 511 bytes, and the port after it must still be read.
    const std::string reply = "0" + display + "\t" + selector + "\thost\t70\t+\r\n" + "1Huge\t" +
                              huge + "\thost\t71\r\n" +
                              std::string("0Nul\t/ab\0cd\thost\t72\r\n", 21) + "iinfo\n.\r\n";
    const std::vector<Row> expected = {
        {0, '0', display.substr(0, 99), selector.substr(0, 511), "host", 70, 1},
        {1, '1', "Huge", huge.substr(0, 511), "host", 71, 0},
        {2, '0', "Nul", "/ab", "host", 72, 0},
        {3, 'i', "info", "", "", 0, 0},
    };
    for (int size : {1, 2, 3, 5, 17, 64, 499, 500}) {
        // One entry for each byte is enough even for blocks of size 1, so the size holds to the
        // end of the reply.
        const Parsed parsed = Parse(reply, std::vector<int>(reply.size(), size));
        EXPECT_EQ(parsed.rows, expected) << "blocks of " << size;
        EXPECT_TRUE(parsed.complete) << "blocks of " << size;
    }
}

TEST(ListingParser, ReceiveErrorEndsTheListingWithWhatArrived) {
    // The last argument is what the source reports after the bytes: -1 for a failed receive, 0 for
    // a close. Both lines ended before the failure, so both are kept.
    ChunkedSource source("1A\t/a\th\t70\r\n1B\t/b\th\t70\r\n", {}, -1);
    const Parsed parsed = Parse(source);
    EXPECT_EQ(parsed.count, 2);
    EXPECT_FALSE(parsed.complete);
}

// A close may end the last line early; a failed receive cuts it, so its
// fields are not what the server sent.
TEST(ListingParser, ALineCutByAReceiveErrorIsDroppedAndOneCutByACloseKept) {
    const std::string reply = "1A\t/a\th\t70\r\n1B\t/b\th\t7";
    ChunkedSource failed(reply, {}, -1);
    EXPECT_EQ(Parse(failed).count, 1);
    ChunkedSource closed(reply, {}, 0);
    const Parsed kept = Parse(closed);
    ASSERT_EQ(kept.count, 2);
    // The port stops at the digit that arrived, since a close counts as the end of the line.
    EXPECT_EQ(kept.rows[1].port, 7);
}

TEST(ListingParser, HundredThousandItemsIndexBeyondSixteenBits) {
    std::string reply;
    // Past 65535, so an index or count held in 16 bits would wrap.
    constexpr int kItems = 100000;
    for (int i = 0; i < kItems; ++i) {
        reply += "0File " + std::to_string(i) + "\t/f/" + std::to_string(i) + "\tlocalhost\t70\r\n";
    }
    reply += ".\r\n";
    ChunkedSource source(reply);
    ReplyReader reader(source);
    Listing listing = ParseListing(reader);
    EXPECT_EQ(listing.count, kItems);
    EXPECT_TRUE(listing.complete);
    const GopherItem* last = listing.items;
    int seen = 1;
    while (last->next) {
        last = last->next;
        ++seen;
    }
    EXPECT_EQ(seen, kItems);
    EXPECT_EQ(last->index, kItems - 1);
    EXPECT_EQ(last->display(), "File 99999");
    EXPECT_EQ(last->selector(), "/f/99999");
    ReleaseItemList(listing.items);
}

}  // namespace

namespace {

// The parser looks for the end of a field 16 or 8 bytes at a time: every
// field length around those words ends where its TAB, CR or LF is, and
// bytes that differ from them only in the high bit or in one low bit end
// nothing.
TEST(ListingParser, FieldsOfEveryLengthEndAtTheirSeparator) {
    // Each byte is close to a separator: 0x89, 0x8A and 0x8D are TAB, LF and CR with the high bit
    // set; 0x08 and 0x0B differ from TAB in one low bit and 0x0C from CR; 0x19 and 0x1D are TAB
    // and CR with bit 0x10 set.
    const std::string lookalikes = "\x89\x8A\x8D\x08\x0B\x0C\x19\x1D";
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string display;
        // Every third byte is a lookalike; as 3 and 8 have no common factor, all eight have come
        // up once i reaches 21. The bytes between run upward from 'a' and hold no separator.
        for (std::size_t i = 0; i < length; ++i)
            display += i % 3 == 0 ? lookalikes[i % lookalikes.size()] : static_cast<char>('a' + i);
        const std::string selector = "/" + display.substr(0, length / 2);
        const Parsed parsed = Parse("0" + display + "\t" + selector + "\thost" +
                                    std::string(length % 8, 'h') + "\t70\r\n.\r\n");
        ASSERT_EQ(parsed.rows.size(), 1u) << length;
        EXPECT_EQ(parsed.rows[0].display, display) << length;
        EXPECT_EQ(parsed.rows[0].selector, selector) << length;
        EXPECT_EQ(parsed.rows[0].host, "host" + std::string(length % 8, 'h')) << length;
        EXPECT_EQ(parsed.rows[0].port, 70) << length;
    }
}

}  // namespace
