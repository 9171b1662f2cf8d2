// The two fonts made at start-up from the settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/settings_fixture.h"

namespace {

// Adds the clean-up of the two fonts, since the base fixture releases only lists and state.
class SettingsFontsTest : public SettingsTest {
  protected:
    // The fonts go first, because the base class resets the settings that hold their handles.
    void TearDown() override {
        win::DeleteObject(Settings.StatusBarFont);
        win::DeleteObject(Settings.ViewFont);
        SettingsTest::TearDown();
    }

    // Asks GDI what a font was made from, so the tests check the font itself and not just the
    // settings. The call returns the number of bytes it stored, so a handle that is not a font
    // shows up as a wrong size.
    static win::LOGFONT DescriptionOf(win::HFONT font) {
        win::LOGFONT description;
        EXPECT_EQ(win::GetObject(font, sizeof description, &description),
                  static_cast<int>(sizeof description));
        return description;
    }
};

// The status bar font is expected to be Times at 14, bold; the view font falls back to System at
// -17 with normal weight. A negative height asks for a character height, a positive one for a cell
// height. The fallback name must also land in Settings.Font, not just in the font.
TEST_F(SettingsFontsTest, WithoutSettingsTheViewFontIsSystem) {
    CreateSettingsFonts();
    win::LOGFONT status = DescriptionOf(Settings.StatusBarFont);
    EXPECT_STREQ(status.lfFaceName, "Times");
    EXPECT_EQ(status.lfHeight, -14);
    EXPECT_EQ(status.lfWeight, 700);
    win::LOGFONT view = DescriptionOf(Settings.ViewFont);
    EXPECT_STREQ(view.lfFaceName, "System");
    EXPECT_EQ(view.lfHeight, -17);
    EXPECT_EQ(view.lfWeight, 400);
    EXPECT_EQ(Settings.Font, "System");
}

TEST_F(SettingsFontsTest, TheViewFontComesFromTheSettingsAndNothingElseIsSet) {
    writeSettings("[Defaults]\nFont=Courier New Extra Long Face\nFontHeight=-20\nFontWeight=700\n");
    CreateSettingsFonts();
    // The width counts the terminator, so 19 characters of the name remain and it ends in the
    // middle of "Large" or any other cut word, here after the L of "Long".
    EXPECT_EQ(Settings.Font, "Courier New Extra L");  // read width 20
    EXPECT_EQ(Settings.FontHeight, -20);
    EXPECT_EQ(Settings.FontWeight, 700);
    // Zeroed first, because std::string::copy adds no terminator: the byte after the 19 copied
    // characters has to be zero already.
    win::LOGFONT expected{};
    expected.lfHeight = -20;
    expected.lfWeight = 700;
    std::string("Courier New Extra L").copy(expected.lfFaceName, 19);
    const win::LOGFONT& held = Settings.FontDescription;
    EXPECT_EQ(std::string(held.lfFaceName), std::string(expected.lfFaceName));
    EXPECT_EQ(held.lfHeight, expected.lfHeight);
    EXPECT_EQ(held.lfWeight, expected.lfWeight);
    // Fields that the settings do not name must stay zero, with no leftovers from an earlier
    // description.
    EXPECT_EQ(held.lfWidth, 0);
    EXPECT_EQ(held.lfItalic, 0);
    EXPECT_EQ(held.lfCharSet, 0);
    EXPECT_EQ(DescriptionOf(Settings.ViewFont).lfHeight, -20);
}

// A hand-edited extreme is held to a size and weight the realiser can work with.
TEST_F(SettingsFontsTest, ExtremeHeightsAndWeightsAreHeldToSaneBounds) {
    struct Case {
        const char* height;
        const char* weight;
        int heldHeight;
        int heldWeight;
    };
    // Heights are held to -1000 through 1000 and weights to 0 through 1000. The rows cover both
    // ends of 32 bits, a number too long for 32 bits, the limits themselves and an ordinary pair
    // that must pass unchanged.
    const Case cases[] = {
        {"-2147483648", "2147483647", -1000, 1000},
        {"2147483647", "-2147483648", 1000, 0},
        {"99999999999999", "-1", 1000, 0},
        {"-1000", "1000", -1000, 1000},
        {"12", "400", 12, 400},
    };
    for (const Case& c : cases) {
        // The extremes go in as file text, so the conversion from text is tested along with the
        // limits.
        writeSettings(std::string("[Defaults]\nFontHeight=") + c.height +
                      "\nFontWeight=" + c.weight + "\n");
        CreateSettingsFonts();
        EXPECT_EQ(Settings.FontHeight, c.heldHeight) << c.height;
        EXPECT_EQ(Settings.FontWeight, c.heldWeight) << c.weight;
        EXPECT_EQ(DescriptionOf(Settings.ViewFont).lfHeight, c.heldHeight) << c.height;
        win::DeleteObject(Settings.StatusBarFont);
        win::DeleteObject(Settings.ViewFont);
    }
}

}  // namespace
