/*
 * Runs CSO server replies through two block-fed readers: CsoFieldsReader, which builds a list of
 * fields, and CsoAnswerWriter, which appends the answer to a string. Read and Write drive them
 * through FeedBlocks and return plain values that the tests can compare. Both readers must give
 * the same result wherever a block ends, and must stop at the closing line, so complete and the
 * block count are checked along with the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gopher/cso_answer_writer.h"
#include "gopher/cso_fields_reader.h"
#include "tests/gopher/block_feeder.h"

namespace {

// A plain copy of a CsoField, comparable and printable, that outlives the list it was read from.
struct Field {
    int number;
    std::string name;
    // Flags as letters: D default, I indexed, L lookup, P public, C local public.
    std::string flags;

    bool operator==(const Field&) const = default;
};

// Lets a failed comparison print the fields in readable form.
std::ostream& operator<<(std::ostream& out, const Field& f) {
    return out << "{" << f.number << " \"" << f.name << "\" " << f.flags << "}";
}

struct ReadFields {
    std::vector<Field> fields;
    bool complete;
    int blocks;
};

ReadFields Read(const std::string& reply, const std::vector<int>& pieces = {}) {
    // The head is only an anchor: the reader adds behind it, and the first real field is
    // head->next.
    CsoField* head = NewCsoFieldList();
    CsoFieldsReader reader(head);
    const int blocks =
        FeedBlocks(reply, pieces, [&](std::string_view block) { return reader.feed(block); });
    ReadFields read{{}, reader.complete(), blocks};
    for (const CsoField* f = head->next; f; f = f->next) {
        std::string flags;
        // The letters follow this fixed order and not that of the reply, so "Public Default" reads
        // as "DP".
        flags += f->isDefault ? "D" : "";
        flags += f->indexed ? "I" : "";
        flags += f->lookup ? "L" : "";
        flags += f->isPublic ? "P" : "";
        flags += f->localPublic ? "C" : "";
        read.fields.push_back({f->number, std::string(f->name.view()), flags});
    }
    // The names were copied into strings above, so the nodes can go.
    ReleaseCsoFieldList(head);
    return read;
}

// Each field takes two lines with the same number: first the attributes, then a description, which
// adds no second field.
const std::string kFieldsReply =
    "-200:1:alias:max 32 Lookup\n"
    "-200:1:alias:A unique name for the entry\n"
    "-200:2:name:max 64 Indexed Lookup Public Default\n"
    "-200:2:name:The person's full name\n"
    "-200:3:email:max 64 Lookup LocalPub Default\n"
    "-200:3:email:Electronic mail address\n"
    "200:Ok.\n";

struct FieldsCase {
    const char* name;
    std::string reply;
    std::vector<int> pieces;
    std::vector<Field> fields;
    bool complete;
};

// A new field starts when the number differs from the line before, not when it is new to the list,
// so 1, 2, 1, 2 makes four fields. The over-long number keeps 1234567, which in 16 bits wraps to
// -10617. A 598 line closes the reply just as 200 does, while a 102 line does not. A reply cut off
// at "2:em" keeps that field with the partial name but is not complete.
const FieldsCase kCases[] = {
    {"NonPublicFieldBeforeIndexedOnes",
     kFieldsReply,
     {},
     {{1, "alias", "L"}, {2, "name", "DILP"}, {3, "email", "DLC"}},
     true},
    {"CrLfLines",
     "-200:1:name:max 64 Indexed Public\r\n-200:1:name:Name\r\n200:Ok.\r\n",
     {},
     {{1, "name", "IP"}},
     true},
    {"NumberChangingOnEveryLineMakesAFieldEach",
     "-200:1:name:Indexed\n-200:2:phone:Public\n-200:1:name:Default\n-200:2:phone:x\n200:Ok.\n",
     {},
     {{1, "name", "I"}, {2, "phone", "P"}, {1, "name", "D"}, {2, "phone", ""}},
     true},
    {"SecondLineDoesNotRenameTheField",
     "-200:4:office:Public\n-200:4:off:Where to find them\n200:Ok.\n",
     {},
     {{4, "office", "P"}},
     true},
    {"LongNameKeeps25LongNumberKeeps7",
     "-200:12345678:" + std::string(40, 'n') + ":Public Indexed\n200:Ok.\n",
     {},
     {{static_cast<std::int16_t>(1234567), std::string(25, 'n'), "IP"}},
     true},
    {"HashActsAsTheFirstColon", "-200#5:room:Public\n200:Ok.\n", {}, {{5, "room", "P"}}, true},
    {"ClosingLineEndsTheReplyNothingAfterIsRead",
     "-200:1:name:Public\n200:Ok.\n-200:2:late:Public\n",
     {},
     {{1, "name", "P"}},
     true},
    {"ErrorLineAddsNoField", "598:fields:Command unknown\n", {}, {}, true},
    {"InProgressLineDoesNotEndTheReply",
     "102:There are 1 fields:\n-200:1:name:Public\n200:Ok.\n",
     {},
     {{1, "name", "P"}},
     true},
    {"CutOffMidLineKeepsWhatCame",
     "-200:1:name:Public Default\n-200:2:em",
     {},
     {{1, "name", "DP"}, {2, "em", ""}},
     false},
    {"EmptyLinesAreNotClosingLines",
     "\n-200:1:name:Public\n\n200:Ok.\n",
     {},
     {{1, "name", "P"}},
     true},
};

void PrintTo(const FieldsCase& c, std::ostream* out) {
    *out << c.name;
}

class FieldsReplies : public testing::TestWithParam<FieldsCase> {};

TEST_P(FieldsReplies, ReadIntoTheFieldList) {
    const FieldsCase& c = GetParam();
    const ReadFields read = Read(c.reply, c.pieces);
    EXPECT_EQ(read.fields, c.fields);
    EXPECT_EQ(read.complete, c.complete);
}

INSTANTIATE_TEST_SUITE_P(Replies, FieldsReplies, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts fall inside numbers, names and attribute words, so the reader has to carry a half-read line
// over to the next block.
TEST(CsoFieldsReader, EveryBlockBoundaryGivesTheSameFields) {
    const ReadFields whole = Read(kFieldsReply);
    for (int cut = 1; cut < static_cast<int>(kFieldsReply.size()); ++cut) {
        const ReadFields split = Read(kFieldsReply, {cut, 500});
        EXPECT_EQ(split.fields, whole.fields) << "cut after byte " << cut;
        EXPECT_TRUE(split.complete) << "cut after byte " << cut;
    }
}

// Padding the description makes the reply exactly 500 bytes: the closing
// line ends on the last byte of a full block and the reply is still over.
TEST(CsoFieldsReader, ClosingLineEndingOnByte500EndsTheReply) {
    const std::string start = "-200:1:name:Public Indexed\n-200:1:name:";
    const std::string end = "\n200:Ok.\n";
    // start has 39 bytes and end has 9, so 452 bytes of padding bring the reply to 500.
    const std::string reply = start + std::string(500 - start.size() - end.size(), 'd') + end;
    ASSERT_EQ(reply.size(), 500u);
    // The extra line would travel in a second block. A count of 1 and a single field show that it
    // was not asked for.
    const ReadFields read = Read(reply + "-200:2:late:Public\n");
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.blocks, 1);
    EXPECT_EQ(read.fields, (std::vector<Field>{{1, "name", "IP"}}));
}

struct Answer {
    std::string text;
    bool complete;
    int blocks;
};

// The writer appends to answer.text on each block, so the text grows across calls, and complete()
// is asked only after the last one.
Answer Write(const std::string& reply, const std::vector<int>& pieces = {}) {
    CsoAnswerWriter writer;
    Answer answer{{}, false, 0};
    answer.blocks = FeedBlocks(
        reply, pieces, [&](std::string_view block) { return writer.feed(block, answer.text); });
    answer.complete = writer.complete();
    return answer;
}

TEST(CsoAnswerWriter, LfOnlyLinesAreStoredWithCrLf) {
    const Answer answer =
        Write("-200:1:  name: Smith, Jo\n-200:1: email: jo@example.org\n200:Ok.\n");
    EXPECT_EQ(answer.text,
              "-200:1:  name: Smith, Jo\r\n-200:1: email: jo@example.org\r\n200:Ok.\r\n");
    EXPECT_TRUE(answer.complete);
}

// One of the cuts falls between CR and LF. The LF then opens a block, and the writer must still
// know a CR came before it, or the text would hold CR CR LF.
TEST(CsoAnswerWriter, CrLfLinesStayAsTheyCame) {
    const std::string reply =
        "102:There was 1 match to your request.\r\n-200:1: name: Jo\r\n200:Ok.\r\n";
    for (int cut = 1; cut < static_cast<int>(reply.size()); ++cut) {
        const Answer answer = Write(reply, {cut, 500});
        EXPECT_EQ(answer.text, reply) << "cut after byte " << cut;
        EXPECT_TRUE(answer.complete) << "cut after byte " << cut;
    }
}

// An error line is both stored and taken as the closing line, so the user gets the server's
// message as the answer.
TEST(CsoAnswerWriter, ErrorReplyIsTheWholeAnswer) {
    const Answer answer = Write("501:No matches to your query.\n");
    EXPECT_EQ(answer.text, "501:No matches to your query.\r\n");
    EXPECT_TRUE(answer.complete);
}

TEST(CsoAnswerWriter, ClosingLineOnAFullBlockEndsTheAnswer) {
    // 14 bytes of prefix, 477 of x and the LF make 492, and the closing line's 8 bring the block
    // to 500.
    const std::string line = "-200:1: name: " + std::string(500 - 14 - 1 - 8, 'x') + "\n";
    const std::string reply = line + "200:Ok.\n";
    ASSERT_EQ(reply.size(), 500u);
    const Answer answer = Write(reply + "junk after the reply\n");
    EXPECT_TRUE(answer.complete);
    EXPECT_EQ(answer.blocks, 1);
    // Each of the two lines gains a CR, so 500 bytes become 502.
    EXPECT_EQ(answer.text.size(), 502u);
}

// The unfinished line is kept without an added CR LF, since no line end arrived for it.
TEST(CsoAnswerWriter, CutOffMidLineKeepsWhatCame) {
    const Answer answer = Write("-200:1: name: Jo\n-200:1: ema", {10, 500});
    EXPECT_EQ(answer.text, "-200:1: name: Jo\r\n-200:1: ema");
    EXPECT_FALSE(answer.complete);
}

}  // namespace
