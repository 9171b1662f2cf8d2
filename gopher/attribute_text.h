// The texts the Gopher+ dialogs show from the attribute lists: a node is
// shown only when it has a successor (the last node of a list is the empty
// one the parser would have filled next).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gopher/attribute_lists.h"

// What one multi-line edit of the information dialog holds: each shown
// line followed by CR LF, as many whole lines as fit the field's 2048-byte
// buffer with its terminating zero. stopAtDot ends the text at the first
// line that begins with '.' (the views block).
struct AttributeFieldText {
    std::string text;
    int lines = 0;
};
inline constexpr std::size_t kAttributeFieldBuffer = 2048;
AttributeFieldText BuildAttributeFieldText(const AttributeLine* head, bool stopAtDot);

// The entries of the alternate views list: the shown +VIEWS lines up to the
// first that begins with '.', each cut to the 99 characters the dialog
// reads back.
inline constexpr std::size_t kMaxViewEntry = 99;
std::vector<std::string_view> ViewEntries(const AttributeLine* views);
