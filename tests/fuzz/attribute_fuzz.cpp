// Arbitrary attribute replies, cut at arbitrary block boundaries, through
// the attribute parser; every list must keep the parser's bounds.
#include <cstddef>
#include <cstdint>

#include "gopher/attribute_reply_parser.h"
#include "gopher/attribute_text.h"
#include "tests/fuzz/block_splitter.h"

// Feeds the blocks to one parser until they run out or it refuses one, then takes whatever lists
// it has built and traps on the first broken bound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BlockSplitter blocks(data, size);
    AttributeReplyParser parser;
    for (std::string_view block = blocks.next(); !block.empty() && parser.feed(block);
         block = blocks.next()) {
    }
    AttributeLists lists = parser.take();
    std::size_t nodes = 0;
    for (const AttributeLine* head : lists.heads) {
        for (const AttributeLine* node = head; node; node = node->next) {
            // The count runs on across the lists, so 1001 bounds the whole reply, and a list that
            // loops back on itself traps instead of hanging.
            if (node->text.size() > 127 || ++nodes > 1001)
                __builtin_trap();
        }
        if (BuildAttributeFieldText(head, false).text.size() >= kAttributeFieldBuffer)
            __builtin_trap();
    }
    for (const std::string_view entry : ViewEntries(lists[AttributeBlock::Views])) {
        if (entry.size() > kMaxViewEntry)
            __builtin_trap();
    }
    // A reply judged not Gopher+ must leave no lines behind.
    if (parser.status() == AttributeReplyStatus::NotGopherPlus && nodes != 0)
        __builtin_trap();
    ReleaseAttributeLists(lists);
    return 0;
}
