/*
 * Checks how SplitParameters cuts one parameter string into arguments, by comparing a table of
 * inputs with the exact lists expected.
 */
#include "platform/shellexec/parameter_split.h"

#include <gtest/gtest.h>

namespace win::shellexec {
namespace {

TEST(ParameterSplitTest, BlanksSeparateQuotesKeepThemTogetherAndBackslashesEscapeAQuote) {
    struct Case {
        const char* parameters;
        std::vector<std::string> arguments;
    };
    // Backslashes count only before a quote: each pair there gives one backslash, and an odd one
    // left over makes the quote literal. So three and a quote give a backslash and a quote, while
    // two and a quote give one backslash and open a quoted part. Elsewhere, as in a\b\, they stay
    // as they are.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"one", {"one"}},
        {"  a   b\tc  ", {"a", "b", "c"}},
        {" -t vt100 host.example", {"-t", "vt100", "host.example"}},
        {"\"Read Me now\" on host:23", {"Read Me now", "on", "host:23"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" after", {"", "after"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"c:\\windows\\notepad.exe a\\b\\", {"c:\\windows\\notepad.exe", "a\\b\\"}},
        {"\\\"", {"\""}},
        {"\"x\\\"-e\\\"sh\"", {"x\"-e\"sh"}},
        {"\"a b\\\\\" c", {"a b\\", "c"}},
        {"\\\\\\\"x", {"\\\"x"}},
        {"\\\\\"x y\"", {"\\x y"}},
        {"'single quotes' stay", {"'single", "quotes'", "stay"}},
        {"; rm -rf / $(id) `id` |", {";", "rm", "-rf", "/", "$(id)", "`id`", "|"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitParameters(c.parameters), c.arguments) << "[" << c.parameters << "]";
}

}  // namespace
}  // namespace win::shellexec
