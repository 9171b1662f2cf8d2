/*
 * Decodes one quoted string in a single forward pass, with the dialect deciding which escapes
 * count. ReadQuotedString copies plain characters and passes each backslash to ReadEscape, which
 * tries the one-letter escapes before the numeric ones and moves the shared index past what it
 * used. *pos changes only on success, but out may already hold part of the string after a failure.
 */
#include "platform/base/quoted_string.h"

namespace win {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// A simple escape's byte, or 0 when the dialect does not know the letter.
char SimpleEscape(char letter, const QuoteDialect& dialect) {
    // Zero can mean "not known" because no one-letter escape yields a NUL; 'x' and digits end up
    // there too and go on to the numeric forms.
    switch (letter) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case '\\':
        case '"':
            return letter;
        case 'r':
            return dialect.carriageReturn ? '\r' : 0;
        case 'a':
            return dialect.bellAndApostrophe ? '\a' : 0;
        case '\'':
            return dialect.bellAndApostrophe ? '\'' : 0;
        default:
            return 0;
    }
}

// Reads up to maxDigits digits of the base at text[*i]; the count read.
int ReadDigits(std::string_view text, std::size_t* i, int base, int maxDigits, int* value) {
    // *value is carried on from the caller, not reset, so a digit already read can count.
    int digits = 0;
    while (digits < maxDigits && *i < text.size()) {
        const int digit =
            base == 8 ? (IsOctalDigit(text[*i]) ? text[*i] - '0' : -1) : HexDigit(text[*i]);
        if (digit < 0)
            break;
        *value = *value * base + digit;
        ++*i;
        ++digits;
    }
    return digits;
}

// The escape after a backslash, at text[*i]: its byte goes to out.
bool ReadEscape(std::string_view text, std::size_t* i, const QuoteDialect& dialect,
                std::string* out, std::string* error) {
    const char letter = text[(*i)++];
    if (const char simple = SimpleEscape(letter, dialect)) {
        out->push_back(simple);
        return true;
    }
    int value = 0;
    if (letter == 'x') {
        // Up to two digits are taken in either case; hexDigits is the minimum. "\x4G" gives byte 4
        // and then "G" when one is enough, and fails when two are required.
        if (ReadDigits(text, i, 16, 2, &value) < dialect.hexDigits) {
            *error = dialect.badHex;
            return false;
        }
    } else if (dialect.octal && IsOctalDigit(letter)) {
        // The first digit is already consumed, so two more may follow: \101 goes 1, 8, 65, which
        // is 'A'.
        value = letter - '0';
        ReadDigits(text, i, 8, 2, &value);
        // Three octal digits can exceed a byte: \400 is 256.
        if (value > 0xFF) {
            *error = "octal escape beyond \\377";
            return false;
        }
    } else {
        *error = std::string("unknown escape \\") + letter;
        return false;
    }
    if (value == 0 && !dialect.nulAllowed) {
        *error = dialect.nulByte;
        return false;
    }
    out->push_back(static_cast<char>(value));
    return true;
}

}  // namespace

bool ReadQuotedString(std::string_view text, std::size_t* pos, const QuoteDialect& dialect,
                      std::string* out, std::string* error) {
    std::size_t i = *pos + 1;
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '"') {
            // With doubledQuote, "a""b" reads as a"b; without it the string ends at the second
            // quote.
            if (dialect.doubledQuote && i < text.size() && text[i] == '"') {
                out->push_back('"');
                ++i;
                continue;
            }
            *pos = i;
            return true;
        }
        if (c != '\\') {
            out->push_back(c);
        } else if (i >= text.size()) {
            // A backslash at the very end has no letter to read, and ReadEscape does not check for
            // one, so this counts as unterminated.
            break;
        } else if (!ReadEscape(text, &i, dialect, out, error)) {
            return false;
        }
    }
    *error = dialect.unterminated;
    return false;
}

}  // namespace win
