/*
 * Turns attribute line lists into dialog text, walking each until Shown rejects a node.
 */
#include "gopher/attribute_text.h"

namespace {

bool Shown(const AttributeLine* node, bool stopAtDot) {
    return node && node->next && !(stopAtDot && node->text[0] == '.');
}

}  // namespace

AttributeFieldText BuildAttributeFieldText(const AttributeLine* head, bool stopAtDot) {
    AttributeFieldText field;
    for (const AttributeLine* node = head; Shown(node, stopAtDot); node = node->next) {
        // Counts the CR LF too: with 2040 bytes held, a 10-byte line would make 2052, over 2047,
        // so it is left out whole.
        const std::size_t grown = field.text.size() + node->text.size() + 2u;
        if (grown > kAttributeFieldBuffer - 1u)
            break;
        field.text.append(node->text.view());
        field.text.append("\r\n");
        ++field.lines;
    }
    return field;
}

// The views own no characters, so use them only while the list exists.
std::vector<std::string_view> ViewEntries(const AttributeLine* views) {
    std::vector<std::string_view> entries;
    for (const AttributeLine* node = views; Shown(node, true); node = node->next)
        entries.push_back(node->text.view().substr(0, kMaxViewEntry));
    return entries;
}
