/*
 * Joins argv[1] onwards with single blanks and adds no quotes; without arguments the text is
 * empty.
 */
#include "platform/entry/command_line.h"

namespace win::entry {

std::string CommandLineText(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            text.push_back(' ');
        }
        text.append(argv[i]);
    }
    return text;
}

}  // namespace win::entry
