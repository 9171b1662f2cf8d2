// Arbitrary CSO replies, cut at arbitrary block boundaries, through the
// "fields" reader and the answer writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gopher/cso_answer_writer.h"
#include "gopher/cso_fields_reader.h"
#include "tests/fuzz/block_splitter.h"

namespace {

void ReadFields(const std::uint8_t* data, std::size_t size) {
    BlockSplitter blocks(data, size);
    CsoField* head = NewCsoFieldList();
    CsoFieldsReader reader(head);
    for (std::string_view block = blocks.next(); !block.empty() && reader.feed(block);
         block = blocks.next()) {
    }
    for (const CsoField* field = head->next; field; field = field->next) {
        if (field->name.size() > 25)
            __builtin_trap();
    }
    ReleaseCsoFieldList(head);
}

void WriteAnswer(const std::uint8_t* data, std::size_t size) {
    BlockSplitter blocks(data, size);
    CsoAnswerWriter writer;
    std::string text;
    std::size_t taken = 0;
    for (std::string_view block = blocks.next(); !block.empty(); block = blocks.next()) {
        taken += block.size();
        if (!writer.feed(block, text))
            break;
    }
    // Every LF of the stored text follows a CR, and at most every byte taken
    // gained one CR.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            __builtin_trap();
    }
    if (text.size() > 2 * taken)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadFields(data, size);
    WriteAnswer(data, size);
    return 0;
}
