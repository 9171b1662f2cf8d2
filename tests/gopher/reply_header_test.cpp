/*
 * Feeds gopher replies to a reader in chosen pieces and checks how a leading header line is told
 * apart from the content. ReadReplyHeader consumes the header only and the same reader then yields
 * the rest, so a plain reply must come out whole, first byte included.
 */
#include "gopher/reply_header.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/gopher/chunked_source.h"

namespace {

struct HeaderCase {
    const char* name;
    std::string reply;
    // Sizes of the blocks in which the reply arrives: 3, 1, 500 cuts the header once after +-1 and
    // again between its CR and LF.
    std::vector<int> pieces;
    int result;
    ReplyHeaderKind kind;
    std::string rest;  // what the reader holds after the header
};

const HeaderCase kCases[] = {
    {"PlainMenu", "1A\t/a\th\t70\r\n", {}, 0, ReplyHeaderKind::None, "1A\t/a\th\t70\r\n"},
    {"DataUntilClose", "+-1\r\n1A\r\n", {}, 1, ReplyHeaderKind::Data, "1A\r\n"},
    {"ByteCount", "+1234\r\nabc", {}, 1, ReplyHeaderKind::Data, "abc"},
    {"HeaderSplitAcrossBlocks", "+-1\r\nabc", {3, 1, 500}, 1, ReplyHeaderKind::Data, "abc"},
    {"HeaderEndsBlock", "+-1\r\nabc", {5, 500}, 1, ReplyHeaderKind::Data, "abc"},
    {"ErrorKeepsItsText", "--1\r\n1 Gone\r\n", {}, 1, ReplyHeaderKind::Error, "1 Gone\r\n"},
    {"HeaderWithoutLineEnd", "+-1", {}, 1, ReplyHeaderKind::Data, ""},
    {"EmptyReply", "", {}, 0, ReplyHeaderKind::None, ""},
};

// GoogleTest finds this function by its name and prints the case's name in place of its raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplyHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(ReplyHeaders, LeaveTheReaderAfterTheHeader) {
    const HeaderCase& c = GetParam();
    ChunkedSource source(c.reply, c.pieces);
    ReplyReader reader(source);
    ReplyHeaderKind kind;
    EXPECT_EQ(ReadReplyHeader(reader, &kind), c.result);
    EXPECT_EQ(kind, c.kind);
    std::string rest;
    for (char ch; reader.next(ch);)
        rest += ch;
    EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Headers, ReplyHeaders, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyReader, AsksForAtMostOneBlockAndStopsAtTheEnd) {
    ChunkedSource source(std::string(1200, 'x'));
    ReplyReader reader(source);
    int bytes = 0;
    for (char ch; reader.next(ch);)
        ++bytes;
    EXPECT_EQ(bytes, 1200);
    EXPECT_EQ(source.receives(), 4);  // 500, 500, 200, then the close
    char ch;
    // A read after the end must not ask the source again, so the count stays at 4.
    EXPECT_FALSE(reader.next(ch));
    EXPECT_EQ(source.receives(), 4);
}

}  // namespace
