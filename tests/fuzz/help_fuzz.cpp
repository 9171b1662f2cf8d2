// Arbitrary text as a help file: damaged input never fails the whole file,
// every context number names one topic, and every topic prints.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/help/help_document.h"
#include "tests/fuzz/require.h"

using namespace win::help;

// Parses the input as a document and checks its topics against lookup and printing, then asks for
// a context no topic has, and last runs the raw input through the span parser alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Document document = ParseDocument(text);
    Require((document.contents() == nullptr) == document.topics.empty());

    std::set<ContextId> contexts;
    for (const Topic& topic : document.topics) {
        Require(contexts.insert(topic.context).second);
        Require(document.find(topic.context) == &topic);
        for (const Block& block : topic.blocks) {
            // An example is exactly one span, and only there may the text hold line breaks.
            Require(block.kind != BlockKind::Example || block.spans.size() == 1);
            for (const Span& span : block.spans) {
                if (block.kind != BlockKind::Example)
                    Require(span.text.find('\n') == std::string::npos);
            }
        }
        Require(PlainText(topic).starts_with(topic.title));
    }

    // One above the largest context is in no topic: contexts 3 and 7 give 8. A sum that comes out
    // as 0 is skipped.
    const ContextId missing = contexts.empty() ? 1 : *contexts.rbegin() + 1;
    if (missing != 0) {
        Require(document.find(missing) == nullptr);
        PlainText(MissingTopic(missing, document));
    }
    ParseSpans(text);
    return 0;
}
