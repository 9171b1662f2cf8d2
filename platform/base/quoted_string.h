// The one reader of the quoted strings in the layer's scripts: resource,
// menu and dialog scripts and automation scripts. Their dialects differ in
// whether a doubled quote stands for one, in the escapes they accept and in
// whether a string may hold a NUL byte, so the dialect is a parameter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

struct QuoteDialect {
    bool doubledQuote = false;       // "" inside a string is one quote
    bool carriageReturn = false;     // \r
    bool bellAndApostrophe = false;  // \a and \'
    bool octal = false;              // \1 to \377
    int hexDigits = 1;               // \x takes one or two digits, or exactly two
    bool nulAllowed = false;
    const char* unterminated = "unterminated string";
    const char* badHex = "bad \\x escape";
    const char* nulByte = "bad \\x escape";
};

// The resource compiler's strings: C escapes with octal, no NUL byte.
inline constexpr QuoteDialect kResourceQuotes{false,
                                              true,
                                              true,
                                              true,
                                              1,
                                              false,
                                              "unterminated string",
                                              "\\x needs hexadecimal digits",
                                              "a string cannot hold a NUL byte"};
// MENU and ACCELERATORS bodies: the original compiler's doubled quote too.
inline constexpr QuoteDialect kMenuQuotes{true, true, true, false, 1, false};
// DIALOG templates: a doubled quote and the escapes \n \r \t \\ \" \x.
inline constexpr QuoteDialect kDialogQuotes{true, true, false, false, 1, false};
// Automation scripts: \n \t \\ \" and \x with exactly two digits, any byte.
inline constexpr QuoteDialect kAutomationQuotes{
    false, false, false, false, 2, true, "unclosed quote", "\\x wants two hex digits", ""};

// The value of a hexadecimal digit, or -1.
int HexDigit(char c);

// Reads the string whose opening quote is text[*pos], appending its bytes to
// out; on success *pos is just past the closing quote. On failure *error
// says why.
bool ReadQuotedString(std::string_view text, std::size_t* pos, const QuoteDialect& dialect,
                      std::string* out, std::string* error);

}  // namespace win
