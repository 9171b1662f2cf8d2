/*
 * Cuts a script block into lines and each line into tokens, and reads 16-bit numbers from word
 * tokens. TokenizeScript takes one line at a time off the front of the body and hands it to
 * TokenizeLine, which appends to that line's token list. The first bad line ends the run with its
 * number and message, leaving the lines before it in the output.
 */
#include "platform/menus/script_tokens.h"

#include <cctype>

#include "platform/base/quoted_string.h"

namespace win::menus {
namespace {

bool IsWordChar(char c) {
    // The cast matters: isalnum is undefined for a negative char, which bytes above 0x7F can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool TokenizeLine(std::string_view text, ScriptLine* line, std::string* error) {
    std::size_t i = text.find_first_not_of(" \t");
    // '#' starts a comment line, as everywhere in the resource script.
    if (i == std::string_view::npos || text[i] == '#')
        return true;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            break;
        } else if (c == ',' || c == '|') {
            line->tokens.push_back({c == ',' ? Token::Kind::Comma : Token::Kind::Bar, {}});
            ++i;
        } else if (c == '{' || c == '}') {
            // Braces become words, so a parser tells a block's { from a quoted "{" by the token's
            // kind.
            line->tokens.push_back({Token::Kind::Word, std::string(1, c)});
            ++i;
        } else if (c == '"') {
            Token token{Token::Kind::String, {}};
            if (!ReadQuotedString(text, &i, kMenuQuotes, &token.text, error))
                return false;
            line->tokens.push_back(std::move(token));
        } else if (IsWordChar(c)) {
            std::size_t start = i;
            while (i < text.size() && IsWordChar(text[i]))
                ++i;
            line->tokens.push_back({Token::Kind::Word, std::string(text.substr(start, i - start))});
        } else {
            *error = std::string("unexpected character '") + c + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

bool TokenizeScript(std::string_view body, std::vector<ScriptLine>* lines, ScriptError* error) {
    lines->clear();
    int number = 0;
    while (!body.empty()) {
        std::size_t end = body.find('\n');
        std::string_view text = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        // Counted before empty lines are dropped, so errors and tokens keep the line's true place
        // in the body.
        ++number;
        ScriptLine line;
        line.number = number;
        std::string message;
        if (!TokenizeLine(text, &line, &message)) {
            *error = {number, message};
            return false;
        }
        if (!line.tokens.empty())
            lines->push_back(std::move(line));
    }
    return true;
}

// Leaves *value alone on failure. "0x1F" drops its prefix and gives 1 * 16 + 15 = 31; a bare "0x"
// is too short for the prefix test and fails as a decimal.
bool ParseWord16(std::string_view word, WORD* value) {
    unsigned long result = 0;
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    // Eight digits at most keep the sum within 32 bits, so it can't wrap before the range test
    // below. Leading zeros count towards the eight.
    if (word.empty() || word.size() > 8)
        return false;
    for (char c : word) {
        int digit = HexDigit(c);
        // Hex letters have digit values too, so the base test is what refuses "1F" as a decimal.
        if (digit < 0 || digit >= base)
            return false;
        result = result * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
    if (result > 0xFFFF)
        return false;
    *value = static_cast<WORD>(result);
    return true;
}

}  // namespace win::menus
