/*
 * Checks the text of request lines: selector, tab, the extra part, then CR LF. Tab and line end
 * are the separators, so a view name that contains one is rejected, while search words have them
 * replaced by blanks.
 */
#include "gopher/request_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestLines, AttributeRequest) {
    EXPECT_EQ(AttributeRequestLine("/docs/a"), "/docs/a\t!\r\n");
    EXPECT_EQ(AttributeRequestLine(""), "\t!\r\n");
}

// Blanks before the colon are dropped, but one inside the name stays, as in Text/plain En_US.
TEST(RequestLines, ViewNameIsTheTextBeforeTheFirstColon) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Text/plain: <2k>", "Text/plain"},
        {"Text/plain En_US: <2k>", "Text/plain En_US"},
        {"application/gopher+-menu  :", "application/gopher+-menu"},
        {"Text/plain", "Text/plain"},
        {"a:b:c", "a"},
        {": <1k>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewNameOfLine(c.line), c.name) << c.line;
}

TEST(RequestLines, ViewRequestCarriesTheName) {
    EXPECT_EQ(ViewRequestLine("/docs/a", "Text/plain"), "/docs/a\t+Text/plain\r\n");
    EXPECT_EQ(ViewRequestLine("", "Text/html"), "\t+Text/html\r\n");
}

TEST(RequestLines, ViewNameWithLineBreakOrTabIsNotSent) {
    for (const char* name : {"Text/plain\r\nfoo", "Text\tplain", "Text\n", "\r"})
        EXPECT_EQ(ViewRequestLine("/a", name), std::nullopt) << name;
}

// Each tab, CR or LF becomes one blank, so CR LF leaves two, and words beyond 255 characters are
// cut off.
TEST(RequestLines, SearchWordsNeverBreakTheLine) {
    EXPECT_EQ(SearchRequestLine("/search", "gopher clients"), "/search\tgopher clients\r\n");
    EXPECT_EQ(SearchRequestLine("/s", "a\tb\r\nc\n"), "/s\ta b  c \r\n");
    EXPECT_EQ(SearchRequestLine("/s", std::string(300, 'w')),
              "/s\t" + std::string(255, 'w') + "\r\n");
}

}  // namespace
