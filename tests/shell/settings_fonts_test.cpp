// The two fonts made at start-up from the settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/settings_fixture.h"

namespace {

class SettingsFontsTest : public SettingsTest {
  protected:
    void TearDown() override {
        win::DeleteObject(Settings.StatusBarFont);
        win::DeleteObject(Settings.ViewFont);
        SettingsTest::TearDown();
    }

    static win::LOGFONT DescriptionOf(win::HFONT font) {
        win::LOGFONT description;
        EXPECT_EQ(win::GetObject(font, sizeof description, &description),
                  static_cast<int>(sizeof description));
        return description;
    }
};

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
    EXPECT_EQ(Settings.Font, "Courier New Extra L");  // read width 20
    EXPECT_EQ(Settings.FontHeight, -20);
    EXPECT_EQ(Settings.FontWeight, 700);
    win::LOGFONT expected{};
    expected.lfHeight = -20;
    expected.lfWeight = 700;
    std::string("Courier New Extra L").copy(expected.lfFaceName, 19);
    const win::LOGFONT& held = Settings.FontDescription;
    EXPECT_EQ(std::string(held.lfFaceName), std::string(expected.lfFaceName));
    EXPECT_EQ(held.lfHeight, expected.lfHeight);
    EXPECT_EQ(held.lfWeight, expected.lfWeight);
    EXPECT_EQ(held.lfWidth, 0);
    EXPECT_EQ(held.lfItalic, 0);
    EXPECT_EQ(held.lfCharSet, 0);
    EXPECT_EQ(DescriptionOf(Settings.ViewFont).lfHeight, -20);
}

}  // namespace
