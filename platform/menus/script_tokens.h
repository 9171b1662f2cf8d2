// Splits the body of a MENU or ACCELERATORS block of the resource script
// into lines of tokens: words (keywords, names, numbers), quoted strings with
// C escapes, commas and '|'. Blank lines, // comments and lines that
// start with '#' are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::menus {

struct Token {
    enum class Kind { Word, String, Comma, Bar };
    Kind kind = Kind::Word;
    std::string text;  // a string's bytes after its escapes are resolved
};

struct ScriptLine {
    int number = 0;  // 1-based, counted in the block body
    std::vector<Token> tokens;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

bool TokenizeScript(std::string_view body, std::vector<ScriptLine>* lines, ScriptError* error);

// Decimal or 0x hexadecimal, at most 65535 (ids and keys are 16-bit).
bool ParseWord16(std::string_view word, WORD* value);

}  // namespace win::menus
