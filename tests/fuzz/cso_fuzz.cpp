// Arbitrary CSO replies, cut at arbitrary block boundaries, through the
// "fields" reader and the answer writer. Both must end the reply where the
// plain reading of the end rule below ends it, whatever the blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gopher/cso_answer_writer.h"
#include "gopher/cso_fields_reader.h"
#include "tests/fuzz/block_splitter.h"
#include "tests/fuzz/require.h"

namespace {

constexpr std::size_t kNoEnd = std::string_view::npos;

// The end of the reply: the LF of the first line whose first byte other
// than CR is neither a continuation's '-' nor an in-progress code's '1'.
std::size_t ReplyEnd(std::string_view reply) {
    for (std::size_t start = 0, lf; (lf = reply.find('\n', start)) != kNoEnd; start = lf + 1) {
        const std::string_view line = reply.substr(start, lf - start);
        const std::size_t first = line.find_first_not_of('\r');
        if (first != kNoEnd && line[first] != '-' && line[first] != '1')
            return lf;
    }
    return kNoEnd;
}

// The reply as the answer file stores it: an LF without its CR gains one.
std::string StoredText(std::string_view reply) {
    std::string text;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        if (reply[i] == '\n' && (i == 0 || reply[i - 1] != '\r'))
            text += '\r';
        text += reply[i];
    }
    return text;
}

void ReadFields(const std::uint8_t* data, std::size_t size, std::size_t end) {
    BlockSplitter blocks(data, size);
    CsoField* head = NewCsoFieldList();
    CsoFieldsReader reader(head);
    std::size_t taken = 0;
    for (std::string_view block = blocks.next(); !block.empty(); block = blocks.next()) {
        taken += block.size();
        if (!reader.feed(block))
            break;
        Require(end == kNoEnd || end >= taken);
    }
    Require(reader.complete() == (end != kNoEnd));
    Require(!reader.complete() || end < taken);
    for (const CsoField* field = head->next; field; field = field->next)
        Require(field->name.size() <= 25);
    ReleaseCsoFieldList(head);
}

void WriteAnswer(const std::uint8_t* data, std::size_t size, std::string_view reply,
                 std::size_t end) {
    BlockSplitter blocks(data, size);
    CsoAnswerWriter writer;
    std::string text;
    for (std::string_view block = blocks.next(); !block.empty(); block = blocks.next()) {
        if (!writer.feed(block, text))
            break;
    }
    Require(writer.complete() == (end != kNoEnd));
    Require(text == StoredText(reply.substr(0, end == kNoEnd ? reply.size() : end + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply = BlockSplitter(data, size).rest();
    const std::size_t end = ReplyEnd(reply);
    ReadFields(data, size, end);
    WriteAnswer(data, size, reply, end);
    return 0;
}
