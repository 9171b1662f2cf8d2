/*
 * Checks how bytes become Unicode text: a run that is valid UTF-8 throughout is read as such, and
 * otherwise the whole run is read as Windows-1252, byte by byte. A table of cases goes through
 * DecodeText, and a last test tries the validity check and the single-byte mapping directly.
 */
#include "platform/gdi/text_decode.h"

#include <gtest/gtest.h>

#include <string>

namespace win::gdi {
namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReadsUtf8WhenValidElseWindows1252) {
    std::u32string out;
    DecodeText(GetParam().bytes, &out);
    EXPECT_EQ(out, GetParam().expected);
}

// One bad sequence turns the whole run: C3 A9 alone is one letter, but followed by E9 it gives
// three. Overlong forms, surrogates and values past U+10FFFF count as invalid. The literal with DF
// is split because a hex escape would otherwise swallow the a3 after it.
INSTANTIATE_TEST_SUITE_P(
    Runs, Decode,
    testing::Values(DecodeCase{"Ascii", "Gopher", U"Gopher"},
                    DecodeCase{"Utf8TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                    DecodeCase{"Utf8ThreeBytes", "\xE2\x84\xA2", U"\u2122"},
                    DecodeCase{"Utf8FourBytes", "\xF0\x9F\x90\xB9", U"\U0001F439"},
                    DecodeCase{"AnsiEszett",
                               "v0.8\xDF"
                               "a3",
                               U"v0.8\u00DFa3"},
                    DecodeCase{"AnsiTrademark", "Tunnelix\x99", U"Tunnelix\u2122"},
                    DecodeCase{"AnsiEuroAndQuotes", "\x80\x93\x94", U"\u20AC\u201C\u201D"},
                    DecodeCase{"UnassignedAnsiStaysControl", "\x81\x8D", U"\u0081\u008D"},
                    DecodeCase{"TruncatedSequenceIsAnsi", "ab\xC3", U"ab\u00C3"},
                    DecodeCase{"OverlongIsAnsi", "\xC0\xAF", U"\u00C0\u00AF"},
                    DecodeCase{"SurrogateIsAnsi", "\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},
                    DecodeCase{"BeyondUnicodeIsAnsi", "\xF4\x90\x80\x80",
                               U"\u00F4\u0090\u20AC\u20AC"},
                    DecodeCase{"MixedRunIsAnsiThroughout", "\xC3\xA9\xE9", U"\u00C3\u00A9\u00E9"},
                    DecodeCase{"Empty", "", U""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(Decode, ValidityChecks) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    // A byte order mark is an ordinary valid three-byte sequence.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBB\xBF"));
    EXPECT_FALSE(IsValidUtf8("\xFF"));
    // The first two bytes of a three-byte sequence, then the end; the next line spells zero in
    // three bytes, which is overlong.
    EXPECT_FALSE(IsValidUtf8("\xE2\x84"));
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\x80"));
    EXPECT_EQ(Windows1252ToUnicode(0x41), U'A');
    EXPECT_EQ(Windows1252ToUnicode(0xFF), U'\u00FF');
}

}  // namespace
}  // namespace win::gdi
