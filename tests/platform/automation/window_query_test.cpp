/*
 * Checks the text matching behind script expectations: star patterns, and menu labels reduced to
 * what a user reads.
 */
#include "platform/automation/window_query.h"

#include <gtest/gtest.h>

#include "platform/automation/menu_query.h"

namespace win::automation {
namespace {

TEST(MatchesPattern, StarsMatchAnyRunEverythingElseItself) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // In "abcabd" against "*abd" the star must give up its first try at "ab" and go on to the
    // second. "Key: " against "Key: *" shows that a star may match nothing.
    for (const Case& c :
         {Case{"Key: B", "Key: B", true}, Case{"Key: B", "Key: C", false},
          Case{"Key: B", "Key: *", true}, Case{"Key: ", "Key: *", true},
          Case{"Click at 10, 20", "*10*", true}, Case{"abcabd", "*abd", true},
          Case{"abc", "a*c*", true}, Case{"abc", "*x*", false}, Case{"", "*", true},
          Case{"", "", true}, Case{"a", "", false}, Case{"Key: B!", "Key: B", false}}) {
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
    }
}

TEST(EntryLabel, DropsMnemonicsAndShortcutText) {
    char buffer[64];
    EXPECT_EQ(EntryLabel("&Open\tEnter", buffer, sizeof buffer), "Open");
    EXPECT_EQ(EntryLabel("Save &As...", buffer, sizeof buffer), "Save As...");
    EXPECT_EQ(EntryLabel("Fish && Chips", buffer, sizeof buffer), "Fish & Chips");
    EXPECT_EQ(EntryLabel("Trailing&", buffer, sizeof buffer), "Trailing");
    // Five bytes hold four characters and the terminating NUL, so the label is cut to "Long".
    EXPECT_EQ(EntryLabel("Long label", buffer, 5), "Long");
}

}  // namespace
}  // namespace win::automation
