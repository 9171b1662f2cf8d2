/*
 * Tests both directions between gopher URL text and its parts, and the request made from those
 * parts. Tables of named cases drive the parameterised tests: ReadGopherUrl must give the expected
 * parts or a problem text, GopherUrlText must produce text that reads back to the same bytes, and
 * RequestOfUrl must give the type and selector to ask for. IsGopherUrl is checked separately. The
 * helpers Url and SelectorWithStrings build the values and bring them into a form that can be
 * compared.
 */
#include "gopher/gopher_url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using std::nullopt;
using std::optional;
using std::string;

// Each table's cases print as their names.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

struct ReadCase {
    const char* name;
    string text;
    string host;
    int port;
    char type;
    string selector;
    // nullopt means that no TAB came before this string; an empty string means the TAB was there
    // with nothing after it, as in /1/x%09%09! which gives "" here and "!" for the field below.
    optional<string> search;
    optional<string> gopherPlus;
};

class GopherUrlRead : public testing::TestWithParam<ReadCase> {};

TEST_P(GopherUrlRead, GivesTheItemItNames) {
    const ReadCase& c = GetParam();
    const GopherUrlReading reading = ReadGopherUrl(c.text);
    // Must stop the test on failure, as the checks below dereference the url.
    ASSERT_TRUE(reading.url) << reading.problem;
    EXPECT_TRUE(reading.problem.empty());
    EXPECT_EQ(reading.url->host, c.host);
    EXPECT_EQ(reading.url->port, c.port);
    EXPECT_EQ(reading.url->type, c.type);
    EXPECT_EQ(reading.url->selector, c.selector);
    EXPECT_EQ(reading.url->search, c.search);
    EXPECT_EQ(reading.url->gopherPlus, c.gopherPlus);
}

// The first two %09 split the path: /1/x%09a%09b%09c gives the selector /x, the search a, and the
// rest, b TAB c, as the Gopher+ string. BinaryAndNonAsciiBytes passes a length of 7 because its
// expected selector holds a NUL, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Urls, GopherUrlRead,
    testing::Values(
        ReadCase{"HostAlone", "gopher://gopher.example", "gopher.example", 70, '1', "", nullopt,
                 nullopt},
        ReadCase{"HostAndSlash", "gopher://gopher.example/", "gopher.example", 70, '1', "", nullopt,
                 nullopt},
        ReadCase{"SchemeInAnyCase", "GoPhEr://Host.Example:7070/1/docs", "Host.Example", 7070, '1',
                 "/docs", nullopt, nullopt},
        ReadCase{"Ipv4Literal", "gopher://127.0.0.1:7070/0/notes.txt", "127.0.0.1", 7070, '0',
                 "/notes.txt", nullopt, nullopt},
        ReadCase{"EmptyPortIsTheDefault", "gopher://h:/1x", "h", 70, '1', "x", nullopt, nullopt},
        ReadCase{"BlanksAroundAPaste", "  gopher://h/1x\r\n", "h", 70, '1', "x", nullopt, nullopt},
        ReadCase{"TypeWithoutSelector", "gopher://h/0", "h", 70, '0', "", nullopt, nullopt},
        ReadCase{"EncodedType", "gopher://h/%31sel", "h", 70, '1', "sel", nullopt, nullopt},
        ReadCase{"QuestionMarkIsPartOfTheSelector", "gopher://h/1a?b=c", "h", 70, '1', "a?b=c",
                 nullopt, nullopt},
        ReadCase{"FragmentDropped", "gopher://h/1a#part", "h", 70, '1', "a", nullopt, nullopt},
        ReadCase{"EscapesInEitherCase", "gopher://h/1%2F%2fx%25", "h", 70, '1', "//x%", nullopt,
                 nullopt},
        ReadCase{"BinaryAndNonAsciiBytes", "gopher://h/9%E2%82%AC%00%FF\xC3\xA9", "h", 70, '9',
                 string("\xE2\x82\xAC\0\xFF\xC3\xA9", 7), nullopt, nullopt},
        ReadCase{"SearchString", "gopher://h/7/find%09gopher%20holes", "h", 70, '7', "/find",
                 "gopher holes", nullopt},
        ReadCase{"SearchAndGopherPlusString", "gopher://h/7/find%09words%09+", "h", 70, '7',
                 "/find", "words", "+"},
        ReadCase{"GopherPlusWithoutSearch", "gopher://h/1/x%09%09!", "h", 70, '1', "/x", "", "!"},
        ReadCase{"ThirdTabBelongsToGopherPlus", "gopher://h/1/x%09a%09b%09c", "h", 70, '1', "/x",
                 "a", "b\tc"}));

struct RefusedCase {
    const char* name;
    string text;
    // Only a part of the message, so that the wording around it can change without breaking the
    // case.
    const char* problemMentions;
};

class GopherUrlRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(GopherUrlRefused, SaysWhy) {
    const RefusedCase& c = GetParam();
    const GopherUrlReading reading = ReadGopherUrl(c.text);
    EXPECT_FALSE(reading.url);
    EXPECT_NE(reading.problem.find(c.problemMentions), std::string_view::npos) << reading.problem;
}

// HostTooLong uses 254 bytes, and 65536 is the first port above 16 bits. RawNul gives its length,
// 15, so that the NUL and the b after it stay in the text. CR and LF are refused even when
// encoded, since either would end the request line early.
INSTANTIATE_TEST_SUITE_P(
    Urls, GopherUrlRefused,
    testing::Values(RefusedCase{"OtherScheme", "http://h/", "not a gopher"},
                    RefusedCase{"PlainHostName", "gopher.example", "not a gopher"},
                    RefusedCase{"NoHost", "gopher://", "no host"},
                    RefusedCase{"PortWithoutHost", "gopher://:70/1x", "no host"},
                    RefusedCase{"UserBeforeTheHost", "gopher://user@h/", "no user"},
                    RefusedCase{"Ipv6Literal", "gopher://[::1]:70/", "IPv6"},
                    RefusedCase{"PortZero", "gopher://h:0/", "port"},
                    RefusedCase{"PortAboveRange", "gopher://h:65536/", "port"},
                    RefusedCase{"HugePort", "gopher://h:99999999999999999999/", "port"},
                    RefusedCase{"PortWithLetters", "gopher://h:7a/", "port"},
                    RefusedCase{"HostWithPunctuation", "gopher://ho$t/", "host"},
                    RefusedCase{"HostStartingWithADash", "gopher://-oProxy/", "host"},
                    RefusedCase{"HostTooLong", "gopher://" + string(254, 'h') + "/", "host"},
                    RefusedCase{"ShortEscape", "gopher://h/1a%2", "'%'"},
                    RefusedCase{"EscapeWithoutHexDigits", "gopher://h/1a%zz", "'%'"},
                    RefusedCase{"BadEscapeInTheSearch", "gopher://h/7a%09%g1", "'%'"},
                    RefusedCase{"BadEscapeInTheGopherPlusString", "gopher://h/7a%09w%09%", "'%'"},
                    RefusedCase{"RawBlank", "gopher://h/1a b", "blank"},
                    RefusedCase{"RawTab", "gopher://h/1a\tb", "blank"},
                    RefusedCase{"RawNul", string("gopher://h/1a\0b", 15), "control"},
                    RefusedCase{"CarriageReturnInTheSelector", "gopher://h/1a%0Db", "line break"},
                    RefusedCase{"LineFeedInTheSelector", "gopher://h/1a%0ab", "line break"},
                    RefusedCase{"TypeIsAControlCharacter", "gopher://h/%00x", "type"},
                    RefusedCase{"TypeIsABlank", "gopher://h/%20x", "type"}));

GopherUrl Url(string host, int port, char type, string selector, optional<string> search = nullopt,
              optional<string> gopherPlus = nullopt) {
    return {std::move(host),      port, type, std::move(selector), std::move(search),
            std::move(gopherPlus)};
}

// What the request carries for a URL: the selector, then each string after a TAB.
string SelectorWithStrings(const GopherUrl& url) {
    string bytes = url.selector;
    // Tests presence and not emptiness: an empty search still adds its TAB, so "/s", "" and "!"
    // give /s, two TABs and then the exclamation mark.
    if (url.search)
        bytes += '\t' + *url.search;
    if (url.gopherPlus)
        bytes += '\t' + *url.gopherPlus;
    return bytes;
}

string EveryByteButLineBreaks() {
    string bytes;
    // An int counter can reach 256 and end the loop, which an 8-bit char could not. The result has
    // 254 bytes; CR and LF are left out because ReadGopherUrl refuses them in a selector.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return bytes;
}

struct RoundTripCase {
    const char* name;
    GopherUrl url;
};

class GopherUrlRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(GopherUrlRoundTrip, ReadsBackTheSameBytes) {
    const GopherUrl& made = GetParam().url;
    const string text = GopherUrlText(made);
    // A raw '#' would start a fragment and cut the selector on reading. The range test also fails
    // bytes from 0x80 up, whether char is signed or not: as signed values they are negative.
    for (char c : text)
        EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '#' && c != '?') << "raw byte in " << text;
    const GopherUrlReading reading = ReadGopherUrl(text);
    ASSERT_TRUE(reading.url) << text << ": " << reading.problem;
    EXPECT_EQ(reading.url->host, made.host);
    EXPECT_EQ(reading.url->port, made.port);
    EXPECT_EQ(reading.url->type, made.type);
    // Joined before comparing, because reading splits at TABs: the Tabs case goes in as one
    // selector and comes back as /find, words and +.
    EXPECT_EQ(SelectorWithStrings(*reading.url), SelectorWithStrings(made)) << text;
}

// PercentSigns must come back with its %25 undecoded, so the text has to escape each '%' and the
// reader has to decode once only. A type of '%' needs the same, or it would read as the start of
// an escape.
INSTANTIATE_TEST_SUITE_P(
    Selectors, GopherUrlRoundTrip,
    testing::Values(
        RoundTripCase{"Empty", Url("h", 70, '1', "")},
        RoundTripCase{"Path", Url("gopher.example", 70, '0', "/docs/read me.txt")},
        RoundTripCase{"OtherPort", Url("127.0.0.1", 7070, '1', "/x")},
        RoundTripCase{"Blanks", Url("h", 70, '1', "  a  b  ")},
        RoundTripCase{"Tabs", Url("h", 70, '7', "/find\twords\t+")},
        RoundTripCase{"PercentSigns", Url("h", 70, '1', "100%25%%")},
        RoundTripCase{"QuestionMarkAndHash", Url("h", 70, '1', "/cgi?q=1#top")},
        RoundTripCase{"NonAscii", Url("h", 70, '0', "/caf\xC3\xA9/\xE2\x82\xAC \xE6\x97\xA5")},
        RoundTripCase{"Latin1", Url("h", 70, '0', "/na\xEFve")},
        RoundTripCase{"EveryByteButLineBreaks", Url("h", 70, '9', EveryByteButLineBreaks())},
        RoundTripCase{"TypeThatNeedsEscaping", Url("h", 70, '%', "x")},
        RoundTripCase{"TypeSlash", Url("h", 70, '/', "/x")},
        RoundTripCase{"SearchAndGopherPlus", Url("h", 70, '7', "/s", "a b", "+")},
        RoundTripCase{"EmptySearchBeforeGopherPlus", Url("h", 70, '1', "/s", "", "!")}));

TEST(GopherUrlText, EscapesWhatAUrlCannotHoldAndOmitsTheDefaultPort) {
    EXPECT_EQ(GopherUrlText(Url("h", 7070, '0', "/a b?#%\t\xFF")),
              "gopher://h:7070/0/a%20b%3F%23%25%09%FF");
    // Port 70 is left out, but the type stays even with an empty selector.
    EXPECT_EQ(GopherUrlText(Url("h", 70, '1', "")), "gopher://h/1");
}

struct RequestCase {
    const char* name;
    GopherUrl url;
    char type;
    string selector;
};

class GopherUrlRequestOf : public testing::TestWithParam<RequestCase> {};

TEST_P(GopherUrlRequestOf, AsksForWhatTheUrlNames) {
    const RequestCase& c = GetParam();
    const GopherUrlRequest request = RequestOfUrl(c.url);
    EXPECT_EQ(request.type, c.type);
    EXPECT_EQ(request.selector, c.selector);
}

// A search that already has its words turns into type '1', with the words after a TAB in the
// selector. TAB, CR and LF inside the words become blanks, so a TAB b CR c LF d is sent as "a b c
// d" and the request stays one line with one TAB. Words on a menu, and the Gopher+ string, are
// left out of the selector.
INSTANTIATE_TEST_SUITE_P(
    Urls, GopherUrlRequestOf,
    testing::Values(
        RequestCase{"Menu", Url("h", 70, '1', "/x"), '1', "/x"},
        RequestCase{"Document", Url("h", 70, '0', "/x", nullopt, "+"), '0', "/x"},
        RequestCase{"SearchWithoutWordsStaysASearch", Url("h", 70, '7', "/s"), '7', "/s"},
        RequestCase{"SearchWithWordsAsksForTheResults", Url("h", 70, '7', "/s", "gopher holes"),
                    '1', "/s\tgopher holes"},
        RequestCase{"LineBreaksInTheWordsBecomeBlanks", Url("h", 70, '7', "/s", "a\tb\rc\nd", "+"),
                    '1', "/s\ta b c d"},
        RequestCase{"WordsOnAMenuAreNotSent", Url("h", 70, '1', "/x", "words"), '1', "/x"}));

TEST(IsGopherUrl, NamesTheSchemeInAnyCase) {
    EXPECT_TRUE(IsGopherUrl("gopher://h"));
    // Only the scheme counts: a leading blank is passed over and the host may be missing, though
    // ReadGopherUrl refuses such a URL.
    EXPECT_TRUE(IsGopherUrl(" GOPHER://"));
    EXPECT_FALSE(IsGopherUrl("gopher:/h"));
    EXPECT_FALSE(IsGopherUrl("gopher.example"));
    EXPECT_FALSE(IsGopherUrl(""));
}

}  // namespace
