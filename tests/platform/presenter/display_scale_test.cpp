/*
 * Checks how the desktop is magnified by a whole number to suit a display and shrunk if it would
 * not fit. ChooseScale is driven by a table of displays, while ParseScaleOverride and FitDesktop
 * are called directly. An override of 0 means none in both places, so text the parser refuses
 * leaves the choice to the display.
 */
#include "platform/presenter/display_scale.h"

#include <gtest/gtest.h>

namespace win::presenter {
namespace {

struct ScaleCase {
    float dpi;
    int pixelsPerPoint;
    int overrideFactor;
    int expected;
    int desktopFactor = 0;
};

class ChooseScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ChooseScaleTest, PicksTheIntegerFactor) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(ChooseScale({c.dpi, c.pixelsPerPoint, c.overrideFactor, c.desktopFactor}),
              c.expected);
}

// The factor follows the DPI in steps of 96 and is not rounded up: 163 / 96 is 1.7 and gives 1,
// 290 / 96 is 3.02 and gives 3.
INSTANTIATE_TEST_SUITE_P(Displays, ChooseScaleTest,
                         testing::Values(ScaleCase{0, 1, 0, 1},        // unknown
                                         ScaleCase{96, 1, 0, 1},       // classic
                                         ScaleCase{163, 1, 0, 1},      // 27-inch 4K
                                         ScaleCase{192, 1, 0, 2},      // double density
                                         ScaleCase{290, 1, 0, 3},      // triple
                                         ScaleCase{96, 2, 0, 2},       // HiDPI-aware host
                                         ScaleCase{192, 1, 1, 1},      // forced down
                                         ScaleCase{96, 1, 4, 4},       // forced up
                                         ScaleCase{5000, 1, 0, 8},     // absurd DPI capped
                                         ScaleCase{96, 1, 0, 2, 2},    // GDK_SCALE=2 session
                                         ScaleCase{96, 1, 1, 1, 2}));  // ours wins

TEST(ParseScaleOverride, AcceptsOnlySmallPositiveIntegers) {
    EXPECT_EQ(ParseScaleOverride(nullptr), 0);
    EXPECT_EQ(ParseScaleOverride(""), 0);
    EXPECT_EQ(ParseScaleOverride("2"), 2);
    EXPECT_EQ(ParseScaleOverride("8"), 8);
    EXPECT_EQ(ParseScaleOverride("9"), 0);
    EXPECT_EQ(ParseScaleOverride("0"), 0);
    EXPECT_EQ(ParseScaleOverride("-2"), 0);
    EXPECT_EQ(ParseScaleOverride("2x"), 0);
    EXPECT_EQ(ParseScaleOverride("99999999999999999999"), 0);
}

TEST(FitDesktop, ShrinksOnlyWhatDoesNotFit) {
    const DesktopSize wanted{1024, 768};
    const DesktopSize unknown = FitDesktop(wanted, 1, 0, 0);
    EXPECT_EQ(unknown.width, 1024);
    EXPECT_EQ(unknown.height, 768);
    // At factor 2 the screen has room for 1280 by 750, so only the height shrinks.
    const DesktopSize laptop = FitDesktop(wanted, 2, 2560, 1500);
    EXPECT_EQ(laptop.width, 1024);
    EXPECT_EQ(laptop.height, 750);
    // 800 by 600 at factor 4 would leave 200 by 150, but the desktop never gets smaller than 320
    // by 240.
    const DesktopSize tiny = FitDesktop(wanted, 4, 800, 600);
    EXPECT_EQ(tiny.width, 320);
    EXPECT_EQ(tiny.height, 240);
}

}  // namespace
}  // namespace win::presenter
