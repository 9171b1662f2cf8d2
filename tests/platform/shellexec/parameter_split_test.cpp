#include "platform/shellexec/parameter_split.h"

#include <gtest/gtest.h>

namespace win::shellexec {
namespace {

TEST(ParameterSplitTest, BlanksSeparateAndDoubleQuotesKeepThemTogether) {
    struct Case {
        const char* parameters;
        std::vector<std::string> arguments;
    };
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
        {"c:\\windows\\notepad.exe \\\"", {"c:\\windows\\notepad.exe", "\\"}},
        {"'single quotes' stay", {"'single", "quotes'", "stay"}},
        {"; rm -rf / $(id) `id` |", {";", "rm", "-rf", "/", "$(id)", "`id`", "|"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitParameters(c.parameters), c.arguments) << "[" << c.parameters << "]";
}

}  // namespace
}  // namespace win::shellexec
