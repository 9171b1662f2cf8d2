#include "platform/shellexec/parameter_split.h"

namespace win::shellexec {

// Blanks and tabs outside double quotes separate arguments; a quote opens or
// closes a quoted stretch. Backslashes are literal except before a quote:
// each pair there gives one backslash, and an odd one left over makes the
// quote a literal character.
std::vector<std::string> SplitParameters(std::string_view parameters) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t backslashes = 0;
    for (char c : parameters) {
        if (c == '\\') {
            ++backslashes;
            inArgument = true;
            continue;
        }
        if (c == '"') {
            current.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1)
                current += '"';
            else
                quoted = !quoted;
            inArgument = true;
        } else {
            current.append(backslashes, '\\');
            if (!quoted && (c == ' ' || c == '\t')) {
                if (inArgument)
                    arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            } else {
                current += c;
                inArgument = true;
            }
        }
        backslashes = 0;
    }
    current.append(backslashes, '\\');
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace win::shellexec
