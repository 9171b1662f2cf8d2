/*
 * Checks how texts such as "Ctrl+B" become modifier flags and a virtual key, and which text
 * TypedBy gives for the result. A table feeds the accepted chords to one parameterized test; a
 * loop holds the texts that must be refused.
 */
#include "platform/automation/key_chord.h"

#include <gtest/gtest.h>

#include "platform/user/keys.h"

namespace win::automation {
namespace {

struct ChordCase {
    const char* text;
    bool shift;
    bool ctrl;
    bool alt;
    // Letters use their upper-case code: "b" and "Shift+B" both give 'B', and differ in shift and
    // typed.
    UINT vk;
    // Empty when no text is expected, as with Ctrl held, for F12 and also for Enter.
    const char* typed;
};

class KeyChordTest : public testing::TestWithParam<ChordCase> {};

TEST_P(KeyChordTest, ParsesModifiersAndKey) {
    const ChordCase& c = GetParam();
    const auto chord = ParseKeyChord(c.text);
    // An assertion that stops the test, because the lines below dereference chord.
    ASSERT_TRUE(chord.has_value()) << c.text;
    EXPECT_EQ(chord->shift, c.shift);
    EXPECT_EQ(chord->ctrl, c.ctrl);
    EXPECT_EQ(chord->alt, c.alt);
    EXPECT_EQ(chord->vk, c.vk);
    EXPECT_EQ(TypedBy(*chord), c.typed);
}

// Modifier names match in lower case too, and "Alt" alone is a key, VK_MENU, with the alt flag
// off.
INSTANTIATE_TEST_SUITE_P(Chords, KeyChordTest,
                         testing::Values(ChordCase{"b", false, false, false, 'B', "b"},
                                         ChordCase{"Shift+B", true, false, false, 'B', "B"},
                                         ChordCase{"Ctrl+B", false, true, false, 'B', ""},
                                         ChordCase{"ctrl+shift+home", true, true, false, VK_HOME,
                                                   ""},
                                         ChordCase{"Alt+F4", false, false, true, VK_F4, ""},
                                         ChordCase{"F12", false, false, false, VK_F12, ""},
                                         ChordCase{"Down", false, false, false, VK_DOWN, ""},
                                         ChordCase{"PgDn", false, false, false, VK_NEXT, ""},
                                         ChordCase{"Enter", false, false, false, VK_RETURN, ""},
                                         ChordCase{"Esc", false, false, false, VK_ESCAPE, ""},
                                         ChordCase{"Shift+Tab", true, false, false, VK_TAB, ""},
                                         ChordCase{"Space", false, false, false, VK_SPACE, " "},
                                         ChordCase{".", false, false, false, VK_OEM_PERIOD, "."},
                                         ChordCase{"7", false, false, false, '7', "7"},
                                         ChordCase{"Alt", false, false, false, VK_MENU, ""}));

TEST(KeyChord, RefusesWhatIsNoKey) {
    // F12 is the last function key accepted, so F13 fails as F0 does; "Ctrl++" shows that '+' only
    // separates.
    for (const char* text : {"", "Ctrl+", "Hyper+A", "F13", "F0", "Fx", "Ctrl++", "banana"}) {
        EXPECT_FALSE(ParseKeyChord(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace win::automation
