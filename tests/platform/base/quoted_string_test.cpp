// The quoted strings of the four script formats through their one reader:
// each dialect accepts exactly what its format always accepted.
#include "platform/base/quoted_string.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace win {
namespace {

// What one dialect makes of an input: its bytes and the length read, or why not.
struct Outcome {
    bool ok;
    // The decoded bytes when ok is set, otherwise the error message.
    std::string textOrError;
    // The offset just past the closing quote; errors leave it at 0.
    std::size_t end = 0;
};

Outcome Text(std::string text, std::size_t end) {
    return {true, std::move(text), end};
}
Outcome Error(std::string why) {
    return {false, std::move(why)};
}

Outcome Read(std::string_view input, const QuoteDialect& dialect) {
    // Reading starts at offset 0, so each input has to begin with its opening quote.
    std::size_t pos = 0;
    std::string out;
    std::string error;
    if (!ReadQuotedString(input, &pos, dialect, &out, &error))
        return Error(error);
    return Text(out, pos);
}

struct Case {
    const char* name;
    std::string_view input;
    // Resource script, menu script, dialog template, automation script.
    std::array<Outcome, 4> outcomes;
};

// The order here, in kDialectNames and in the outcomes of each case has to agree, because the test
// uses one index for all three.
const std::array<const QuoteDialect*, 4> kDialects = {&kResourceQuotes, &kMenuQuotes,
                                                      &kDialogQuotes, &kAutomationQuotes};
const std::array<const char*, 4> kDialectNames = {"resource", "menu", "dialog", "automation"};

// These shared outcomes stand above kCases because objects in one source file are initialised in
// order, and the table copies them.
const Outcome kUnterminated = Error("unterminated string");
const Outcome kUnclosed = Error("unclosed quote");
const Outcome kNoNul = Error("a string cannot hold a NUL byte");
const Outcome kBadHex = Error("bad \\x escape");
const Outcome kTwoHexDigits = Error("\\x wants two hex digits");

// The inputs are written with C++ escapes, so "\\n" here is a backslash and an n for the reader to
// decode. Ends count input bytes: the doubled quote case is six bytes long, and the menu and
// dialog dialects read all six as a"b, while the other two stop after three with a. For the hex
// NUL, the expected text is built with a length, since a plain literal would end at the NUL and
// compare as empty.
const Case kCases[] = {
    {"plain text ends at its quote",
     "\"a b\" rest",
     {Text("a b", 5), Text("a b", 5), Text("a b", 5), Text("a b", 5)}},
    {"a doubled quote",
     "\"a\"\"b\"",
     {Text("a", 3), Text("a\"b", 6), Text("a\"b", 6), Text("a", 3)}},
    {"the escapes all share",
     "\"\\n\\t\\\\\\\"\"",
     {Text("\n\t\\\"", 10), Text("\n\t\\\"", 10), Text("\n\t\\\"", 10), Text("\n\t\\\"", 10)}},
    {"carriage return",
     "\"\\r\"",
     {Text("\r", 4), Text("\r", 4), Text("\r", 4), Error("unknown escape \\r")}},
    {"bell and apostrophe",
     "\"\\a\\'\"",
     {Text("\a'", 6), Text("\a'", 6), Error("unknown escape \\a"), Error("unknown escape \\a")}},
    {"octal",
     "\"\\101\"",
     {Text("A", 6), Error("unknown escape \\1"), Error("unknown escape \\1"),
      Error("unknown escape \\1")}},
    {"octal beyond a byte",
     "\"\\400\"",
     {Error("octal escape beyond \\377"), Error("unknown escape \\4"), Error("unknown escape \\4"),
      Error("unknown escape \\4")}},
    {"octal NUL",
     "\"\\0\"",
     {kNoNul, Error("unknown escape \\0"), Error("unknown escape \\0"),
      Error("unknown escape \\0")}},
    {"two hex digits", "\"\\x41\"", {Text("A", 6), Text("A", 6), Text("A", 6), Text("A", 6)}},
    {"hex takes at most two digits",
     "\"\\x414\"",
     {Text("A4", 7), Text("A4", 7), Text("A4", 7), Text("A4", 7)}},
    {"one hex digit",
     "\"\\x4\"",
     {Text("\x04", 5), Text("\x04", 5), Text("\x04", 5), kTwoHexDigits}},
    {"hex NUL", "\"\\x00\"", {kNoNul, kBadHex, kBadHex, Text(std::string(1, '\0'), 6)}},
    {"hex without digits",
     "\"\\xg\"",
     {Error("\\x needs hexadecimal digits"), kBadHex, kBadHex, kTwoHexDigits}},
    {"an unknown escape",
     "\"\\q\"",
     {Error("unknown escape \\q"), Error("unknown escape \\q"), Error("unknown escape \\q"),
      Error("unknown escape \\q")}},
    {"no closing quote", "\"abc", {kUnterminated, kUnterminated, kUnterminated, kUnclosed}},
    {"a backslash at the end", "\"abc\\", {kUnterminated, kUnterminated, kUnterminated, kUnclosed}},
    {"a doubled quote at the end",
     "\"a\"\"",
     {Text("a", 3), kUnterminated, kUnterminated, Text("a", 3)}},
};

TEST(QuotedString, EachDialectAcceptsWhatItsFormatAccepts) {
    for (const Case& c : kCases) {
        for (std::size_t d = 0; d < kDialects.size(); ++d) {
            const Outcome got = Read(c.input, *kDialects[d]);
            const Outcome& want = c.outcomes[d];
            // Names the case and the dialect in any failure below, which the nested loops would
            // otherwise leave unclear.
            SCOPED_TRACE(std::string(c.name) + " in the " + kDialectNames[d] + " dialect");
            EXPECT_EQ(got.ok, want.ok);
            EXPECT_EQ(got.textOrError, want.textOrError);
            // A failed read has no end worth comparing, as Read does not pass its position on.
            if (want.ok) {
                EXPECT_EQ(got.end, want.end);
            }
        }
    }
}

TEST(QuotedString, StartsAtTheQuoteItIsGivenAndAppends) {
    const std::string_view line = "CAPTION \"About\"";
    // The quote is at offset 8. Reading "About" with its two quotes takes seven bytes, so pos
    // finishes at 15, the length of the line.
    std::size_t pos = line.find('"');
    // Text already in the output shows that the reader appends and does not clear it first.
    std::string out = "x";
    std::string error;
    ASSERT_TRUE(ReadQuotedString(line, &pos, kDialogQuotes, &out, &error)) << error;
    EXPECT_EQ(out, "xAbout");
    EXPECT_EQ(pos, line.size());
}

}  // namespace
}  // namespace win
