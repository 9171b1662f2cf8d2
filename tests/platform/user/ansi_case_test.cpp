// Case conversion of the program's ANSI strings and of UTF-8 text.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/user.h"

namespace win {
namespace {

struct Case {
    const char* in;
    const char* lower;
    const char* upper;
};

TEST(AnsiCase, ConvertsInPlaceReadingUtf8OrWindows1252) {
    const Case cases[] = {
        {"Gopher.Floodgap.COM", "gopher.floodgap.com", "GOPHER.FLOODGAP.COM"},
        {"", "", ""},
        {"port 70 - \xD7 \xF7", "port 70 - \xD7 \xF7", "PORT 70 - \xD7 \xF7"},  // 1252 signs stay
        {"\xC9T\xC9 \xDF", "\xE9t\xE9 \xDF", "\xC9T\xC9 \xDF"},                 // 1252 letters
        {"\x8A\x9F", "\x9A\xFF", "\x8A\x9F"},                                   // Š and Ÿ
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},        // UTF-8 é
        {"\xE2\x82\xAC Euro", "\xE2\x82\xAC euro", "\xE2\x82\xAC EURO"},  // UTF-8 € untouched
        {"\xC3\xBF", "\xC3\xBF", "\xC3\xBF"},  // ÿ has no Latin-1 capital
    };
    for (const Case& c : cases) {
        std::string lower = c.in;
        std::string upper = c.in;
        EXPECT_EQ(AnsiLower(lower.data()), lower.data());
        AnsiUpper(upper.data());
        EXPECT_EQ(lower, c.lower) << c.in;
        EXPECT_EQ(upper, c.upper) << c.in;
    }
    EXPECT_EQ(AnsiLower(nullptr), nullptr);
    char buffer[] = "ABC";
    EXPECT_EQ(AnsiLowerBuff(buffer, 2), 2u);
    EXPECT_STREQ(buffer, "abC");
}

}  // namespace
}  // namespace win
