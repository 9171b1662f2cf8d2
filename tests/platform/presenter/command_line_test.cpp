#include "platform/entry/command_line.h"

#include <gtest/gtest.h>

namespace win::entry {
namespace {

TEST(CommandLineText, JoinsTheArgumentsAfterTheProgramNameWithBlanks) {
    const char* none[] = {"tunnelix"};
    EXPECT_EQ(CommandLineText(1, none), "");
    const char* options[] = {"tunnelix", "-Hgopher.example.org", "-P70", "-S/docs"};
    EXPECT_EQ(CommandLineText(4, options), "-Hgopher.example.org -P70 -S/docs");
    // WinMain gets one text, not words: an argument's own blanks stay.
    const char* spaced[] = {"tunnelix", "-NMy server", "", "-T1"};
    EXPECT_EQ(CommandLineText(4, spaced), "-NMy server  -T1");
}

}  // namespace
}  // namespace win::entry
